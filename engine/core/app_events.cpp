#include "engine/core/app_events.h"

#include <algorithm>

namespace lh {

namespace {
int gNextId = 1;
bool gFocused = true;
}  // namespace

std::vector<std::pair<int, AppEvents::Listener>>& AppEvents::Listeners() {
    static std::vector<std::pair<int, Listener>> listeners;
    return listeners;
}

int AppEvents::AddFocusLostListener(Listener fn) {
    const int id = gNextId++;
    Listeners().emplace_back(id, std::move(fn));
    return id;
}

void AppEvents::RemoveFocusLostListener(int id) {
    auto& l = Listeners();
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}

void AppEvents::RaiseFocusLost() {
    if (!gFocused) return;
    gFocused = false;
    // A listener may remove itself: run a copy.
    const auto listeners = Listeners();
    for (const auto& [id, fn] : listeners)
        if (fn) fn();
}

void AppEvents::NoteFocusGained() { gFocused = true; }

bool AppEvents::hasFocus() { return gFocused; }

}  // namespace lh
