/*
 * Finds the widget under a pointer by walking the canvases from the topmost down, and keeps it as
 * a capture of target and canvas until the pointer lifts. Moves and releases follow that capture
 * without a new hit test, in the captured canvas's layout units. EndEvents belongs after the
 * frame's events: it first cancels captures whose widget can no longer take pointers, then lets
 * the enabled widgets finish their frame.
 */
#include "engine/ui/touch_router.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"

namespace lh {

namespace {

bool Takes(const PointerTarget& t) { return t.isActiveAndEnabled() && t.AcceptsPointer(); }

// The canvas's pointer targets in draw order (active ones only).
void CollectTargets(const GameObject& o, std::vector<PointerTarget*>& out) {
    // An inactive object hides its whole subtree. Otherwise a parent's targets go in before its
    // children's, which leaves the topmost one last.
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<PointerTarget*>(c.get())) out.push_back(t);
    for (const GameObject* ch : o.children()) CollectTargets(*ch, out);
}

}  // namespace

std::vector<Canvas*> TouchRouter::Canvases() const {
    std::vector<Canvas*> out;
    for (const auto& o : world_.objects())
        if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
    return out;
}

PointerTarget* TouchRouter::TargetAt(Vec2 screenPx, Canvas** canvasOut) const {
    std::vector<PointerTarget*> targets;
    for (Canvas* canvas : Canvases()) {
        targets.clear();
        CollectTargets(canvas->gameObject(), targets);
        const Vec2 at = canvas->ToLayout(screenPx);
        // Backwards through draw order, so a child is tested before the parent it covers. A target
        // without a RectTransform is passed over.
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            PointerTarget* t = *it;
            const auto* rt = t->GetComponent<RectTransform>();
            if (!rt || !Takes(*t) || !rt->LayoutRect().Contains(at)) continue;
            if (canvasOut) *canvasOut = canvas;
            return t;
        }
    }
    return nullptr;
}

bool TouchRouter::PointerDown(int pointer, Vec2 screenPx) {
    if (owns(pointer)) PointerUp(pointer, screenPx);  // a lost up event: end the old press
    Canvas* canvas = nullptr;
    PointerTarget* t = TargetAt(screenPx, &canvas);
    if (!t) return false;
    captures_[pointer] = {HandleOf(t), HandleOf(canvas)};
    t->OnPointerDown(pointer, canvas->ToLayout(screenPx));
    return true;
}

bool TouchRouter::ViewAt(Vec2 screenPx) const {
    const PointerTarget* t = TargetAt(screenPx, nullptr);
    return t && t->StandsForView();
}

void TouchRouter::PointerMove(int pointer, Vec2 screenPx) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return;
    PointerTarget* t = it->second.target.get();
    Canvas* c = it->second.canvas.get();
    if (t && c) t->OnPointerMove(pointer, c->ToLayout(screenPx));
}

void TouchRouter::PointerUp(int pointer, Vec2 screenPx) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return;
    // Copied because the erase destroys the entry, and erased before the callback, so owns() is
    // already false while the widget handles the release.
    const Capture cap = it->second;
    captures_.erase(it);
    PointerTarget* t = cap.target.get();
    Canvas* c = cap.canvas.get();
    if (t && c) t->OnPointerUp(pointer, c->ToLayout(screenPx), !t->isActiveAndEnabled());
}

void TouchRouter::ReleaseAll() {
    // Emptied before the callbacks for the same reason as in PointerUp. The position passed below
    // is far outside any real layout, and the release counts as cancelled.
    auto captures = std::move(captures_);
    captures_.clear();
    for (auto& [pointer, cap] : captures)
        if (PointerTarget* t = cap.target.get()) t->OnPointerUp(pointer, Vec2(-1e9f), true);
}

void TouchRouter::EndEvents(float frameSeconds) {
    ReleaseHidden();
    std::vector<PointerTarget*> targets;
    for (Canvas* canvas : Canvases()) CollectTargets(canvas->gameObject(), targets);
    // CollectTargets looks only at whether objects are active, so a disabled component is left out
    // here.
    for (PointerTarget* t : targets)
        if (t->enabled()) t->OnEventsDone(frameSeconds);
}

void TouchRouter::ReleaseHidden() {
    for (auto it = captures_.begin(); it != captures_.end();) {
        PointerTarget* t = it->second.target.get();
        // A null target fails this test too: its capture is erased, with no widget to notify.
        if (t && Takes(*t)) {
            ++it;
            continue;
        }
        const int pointer = it->first;
        it = captures_.erase(it);
        if (t) t->OnPointerUp(pointer, Vec2(-1e9f), true);
    }
}

}  // namespace lh
