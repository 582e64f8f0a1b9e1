#pragma once
// The view's camera as data: the renderer draws from it, tweens change its field of view.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace lh {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 60.0f;
    Vec4 clearColor{0.02f, 0.025f, 0.05f, 1};
    int depth = 0;  // the enabled camera of highest depth draws

    // {"camera": {"fov"}} in a trace dump.
    void DumpTo(nlohmann::json& rec) const override;
};

}  // namespace lh
