#pragma once
// An on-screen button that holds a virtual input button ("Jump", "Sprint", ...) down while a
// finger that started on it stays down. A hidden button takes no fingers and sends nothing;
// hiding it while held releases it.
#include <string>

#include "engine/ui/pointer_target.h"

namespace lh {

class TouchButton : public PointerTarget {
public:
    std::string inputName = "Jump";
    Vec4 pressedTint{0.6f, 0.6f, 0.6f, 1};

    bool held() const { return fingers_ > 0; }
    void OnPointerDown(int pointer, Vec2 layoutPos) override;
    void OnPointerUp(int pointer, Vec2 layoutPos, bool cancelled) override;
    void DumpTo(nlohmann::json& rec) const override;

private:
    int fingers_ = 0;
};

}  // namespace lh
