#pragma once
// A clickable button. A click is a pointer that went down and up on it while interactable;
// the listeners run in the order they were added, then the trace gets
// {"ev":"ui","op":"click","name":object name}. While held it looks pressed: the Image on the
// same object is drawn in `pressedTint` (and `disabledTint` when not interactable).
#include <functional>
#include <vector>

#include "engine/ui/pointer_target.h"

namespace lh {

class Button : public PointerTarget {
public:
    bool interactable = true;
    Vec4 pressedTint{0.7f, 0.7f, 0.7f, 1};
    Vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.5f};

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs the click as if tapped (QA, keyboard shortcuts). Nothing when not interactable.
    void Click();
    bool pressed() const { return held_; }
    // The tint the Image on this object is drawn with.
    Vec4 tint() const;

    bool AcceptsPointer() const override { return interactable; }
    void OnPointerDown(int pointer, Vec2 layoutPos) override;
    void OnPointerUp(int pointer, Vec2 layoutPos, bool cancelled) override;
    void DumpTo(nlohmann::json& rec) const override;

private:
    std::vector<std::function<void()>> listeners_;
    int pressedBy_ = 0;
    bool held_ = false;
};

}  // namespace lh
