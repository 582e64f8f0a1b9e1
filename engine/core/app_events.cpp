/*
 * Holds one focus flag and a list of listeners, and calls the listeners when the flag flips. It
 * starts as focused, so a gain before any loss is ignored. The flag changes before the listeners
 * run, so hasFocus already gives the new state inside them.
 */
#include "engine/core/app_events.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"

namespace lh {

namespace {
int gNextId = 1;
bool gFocused = true;
}  // namespace

std::vector<AppEvents::Entry>& AppEvents::Listeners() {
    // Built on first use, so static initialisers elsewhere can register.
    static std::vector<Entry> listeners;
    return listeners;
}

int AppEvents::AddListener(Listener onFocusLost, Listener onFocusGained) {
    const int id = gNextId++;
    Listeners().push_back({id, std::move(onFocusLost), std::move(onFocusGained)});
    return id;
}

void AppEvents::RemoveListener(int id) {
    auto& l = Listeners();
    l.erase(std::remove_if(l.begin(), l.end(), [id](const Entry& e) { return e.id == id; }),
            l.end());
}

void AppEvents::RaiseFocusLost() {
    if (!gFocused) return;
    gFocused = false;
    Trace::Emit("app", {{"op", "focus_lost"}});
    // A listener may remove itself: run a copy.
    const auto listeners = Listeners();
    for (const Entry& e : listeners)
        if (e.lost) e.lost();
}

void AppEvents::RaiseFocusGained() {
    if (gFocused) return;
    gFocused = true;
    Trace::Emit("app", {{"op", "focus_gained"}});
    // A copy again: listeners added or removed during a raise count from the next one.
    const auto listeners = Listeners();
    for (const Entry& e : listeners)
        if (e.gained) e.gained();
}

bool AppEvents::hasFocus() { return gFocused; }

}  // namespace lh
