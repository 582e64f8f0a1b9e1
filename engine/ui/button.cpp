#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "engine/ui/rect_transform.h"

namespace lh {

void Button::Click() {
    if (!interactable) return;
    // A listener may remove listeners (or destroy the object at frame end): run a copy.
    const auto listeners = listeners_;
    for (const auto& fn : listeners)
        if (fn) fn();
    Trace::Emit("ui", {{"op", "click"}, {"name", gameObject().name()}});
}

Vec4 Button::tint() const {
    if (!interactable) return disabledTint;
    return held_ ? pressedTint : Vec4(1);
}

void Button::OnPointerDown(int pointer, Vec2) {
    if (held_) return;  // a second finger on a held button is ignored
    held_ = true;
    pressedBy_ = pointer;
}

void Button::OnPointerUp(int pointer, Vec2 layoutPos, bool cancelled) {
    if (!held_ || pointer != pressedBy_) return;
    held_ = false;
    if (cancelled) return;
    // Released off the button: no click, as on every platform's buttons.
    const auto* rt = GetComponent<RectTransform>();
    if (rt && !rt->LayoutRect().Contains(layoutPos)) return;
    Click();
}

void Button::DumpTo(nlohmann::json& rec) const {
    rec["button"] = {{"interactable", interactable}, {"pressed", held_}};
}

}  // namespace lh
