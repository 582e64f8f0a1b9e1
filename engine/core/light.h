#pragma once
// A light as data: the renderer lights the scene from the enabled ones, tweens change their
// intensity.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace lh {

class Light : public Component {
public:
    enum class Type { Point, Spot };
    Type type = Type::Point;
    Vec3 color{1, 0.85f, 0.65f};
    float intensity = 1.0f;
    float range = 6.0f;       // metres
    float spotAngle = 60.0f;  // full cone angle, degrees
    // The baked light group this lamp belongs to (1 and up: lamps switched or faded together
    // share one); 0 lights in real time. With a level's lightmap loaded, a grouped lamp's light
    // comes from the bake, scaled by its current colour, intensity and on/off state.
    int channel = 0;
    // A light is lit when its component is enabled and its object active (SetEnabled).

    // {"light": {"enabled", "intensity"}} in a trace dump.
    void DumpTo(nlohmann::json& rec) const override;
};

}  // namespace lh
