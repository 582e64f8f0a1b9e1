#pragma once
// Adds the registered player's pose to every dump record as a top-level "player" field:
// {"pos": [x, y, z], "yaw": degrees, "pitch": view pitch in degrees, "walking": bool}.
#include "engine/core/world.h"
#include "engine/math/math.h"

namespace lh {

class PlayerDumpSystem : public WorldSystem {
public:
    void Dump(nlohmann::json& record) override;

    // A value as dumps write it: rounded to three decimals, never -0. The player's QA traces
    // use it too, so their records compare with dumps as written.
    static double Rounded(float v);
    static nlohmann::json Rounded(const Vec3& v);
};

}  // namespace lh
