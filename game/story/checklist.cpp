/*
 * Moves the on-screen tasks through their visual states and traces each change. The public steps
 * find their widget by index through Group or Line, change it, then emit an event; when the lookup
 * fails it is logged and the step does nothing. No state is kept beside the widgets: StateOf reads
 * it back from the object's active flag and its Animator, and Describe gathers it for the dump.
 */
#include "game/story/checklist.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace lh {

Text* Checklist::Group(int g) const {
    if (g < 0 || g >= static_cast<int>(groups_.size()) || !groups_[g].alive()) {
        Log::Line("checklist: the scene has no group " + std::to_string(g));
        return nullptr;
    }
    return groups_[g].get();
}

Text* Checklist::Line(int g, int i) const {
    Text* group = Group(g);
    if (!group) return nullptr;
    // A negative index is stopped before the cast, which would turn -1 into a huge unsigned value.
    GameObject* line = i < 0 ? nullptr : group->gameObject().child(static_cast<size_t>(i));
    Text* text = line ? line->GetComponent<Text>() : nullptr;
    if (!text)
        Log::Line("checklist: group " + std::to_string(g) + " has no line " + std::to_string(i));
    return text;
}

void Checklist::Emit(int g, int line, const Text& widget, const char* state) const {
    Trace::Emit("checklist", {{"group", g},
                              {"line", line < 0 ? nlohmann::json(nullptr) : nlohmann::json(line)},
                              {"state", state},
                              {"text", widget.text()}});
}

void Checklist::Tick(Text& widget) {
    // The disabled Animator is what StateOf later reads as "ticked". The suffix is appended on
    // each call, so tick a widget once.
    if (auto* a = widget.GetComponent<Animator>()) a->SetEnabled(false);
    widget.SetText(widget.text() + kCompleteSuffix);
    widget.SetColor(kTickedGreen);
}

void Checklist::Highlight(Text& widget) {
    if (auto* a = widget.GetComponent<Animator>()) a->SetBool(kOnDuty, true);
}

void Checklist::TickTaskLine(int g, int i) {
    if (Text* t = Line(g, i)) {
        Tick(*t);
        Emit(g, i, *t, "ticked");
    }
}

void Checklist::ShowTaskLine(int g, int j) {
    if (Text* t = Line(g, j)) {
        t->gameObject().SetActive(true);
        Emit(g, j, *t, "shown");
    }
}

void Checklist::HighlightTaskLine(int g, int j) {
    if (Text* t = Line(g, j)) {
        Highlight(*t);
        Emit(g, j, *t, "highlighted");
    }
}

void Checklist::HideTaskLine(int g, int i) {
    if (Text* t = Line(g, i)) {
        t->gameObject().SetActive(false);
        Emit(g, i, *t, "hidden");
    }
}

void Checklist::CompleteTaskGroup(int g) {
    if (Text* t = Group(g)) {
        Tick(*t);
        Emit(g, -1, *t, "ticked");
    }
}

void Checklist::ShowTaskGroup(int g) {
    if (Text* t = Group(g)) {
        t->gameObject().SetActive(true);
        Emit(g, -1, *t, "shown");
    }
}

void Checklist::HighlightTaskGroup(int g) {
    if (Text* t = Group(g)) {
        Highlight(*t);
        Emit(g, -1, *t, "highlighted");
    }
}

void Checklist::AdvanceTaskLine(int g, int i) {
    // On the last line of a group, i + 1 finds nothing: the tick stands and the two later calls
    // only log.
    TickTaskLine(g, i);
    ShowTaskLine(g, i + 1);
    HighlightTaskLine(g, i + 1);
}

void Checklist::CloseTaskGroup(int g, std::span<const int> lines, int next) {
    for (int k : lines) HideTaskLine(g, k);
    CompleteTaskGroup(g);
    ShowTaskGroup(next);
    Text* n = Group(next);
    // The first line is highlighted but not activated here, so it must already be active to be
    // seen. An unknown next group also takes the else branch, which only logs.
    if (n && n->gameObject().childCount() > 0)
        HighlightTaskLine(next, 0);
    else
        HighlightTaskGroup(next);
}

std::string Checklist::StateOf(const Text& widget) {
    if (!widget.gameObject().activeSelf()) return "hidden";
    const auto* a = widget.GetComponent<Animator>();
    // Tested before OnDuty, because Tick leaves that flag set: a line highlighted and then ticked
    // must read "ticked".
    if (a && !a->enabled()) return "ticked";
    if (a && a->GetBool(kOnDuty)) return "highlighted";
    return "shown";
}

nlohmann::json Checklist::Describe() const {
    nlohmann::json groups = nlohmann::json::array();
    for (const auto& h : groups_) {
        // Dead groups are left out, so a position in the dump can be lower than the group's index.
        if (!h.alive()) continue;
        nlohmann::json lines = nlohmann::json::array();
        for (GameObject* child : h->gameObject().children())
            if (auto* t = child->GetComponent<Text>())
                lines.push_back({{"state", StateOf(*t)}, {"text", t->text()}});
        groups.push_back({{"state", StateOf(*h)}, {"text", h->text()}, {"lines", lines}});
    }
    return groups;
}

}  // namespace lh
