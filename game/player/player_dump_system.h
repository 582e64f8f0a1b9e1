#pragma once
// Adds the registered player's pose to every dump record as a top-level "player" field:
// {"pos": [x, y, z], "yaw": degrees, "pitch": view pitch in degrees, "walking": bool}.
#include "engine/core/world.h"
#include "engine/math/math.h"

namespace lh {

class PlayerDumpSystem : public WorldSystem {
public:
    void Dump(nlohmann::json& record) override;
};

}  // namespace lh
