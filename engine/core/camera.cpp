/*
 * Adds the field of view, rounded by DumpRound, to the object's dump record.
 */
#include "engine/core/camera.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace lh {

void Camera::DumpTo(nlohmann::json& rec) const {
    rec["camera"] = {{"fov", DumpRound(fieldOfView)}};
}

}  // namespace lh
