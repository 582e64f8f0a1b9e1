#pragma once
// Adds the registered player's pose to every dump record as a top-level "player" field:
// {"pos": [x, y, z], "yaw": degrees, "pitch": view pitch in degrees, "walking": bool}, and what
// the view's interaction component shows and holds as "interact" (Interact::Describe).
#include "engine/core/world.h"
#include "engine/math/math.h"

namespace lh {

class PlayerDumpSystem : public WorldSystem {
public:
    void Dump(nlohmann::json& record) override;
};

}  // namespace lh
