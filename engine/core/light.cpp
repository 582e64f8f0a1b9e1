/*
 * Adds a lamp's on state and rounded intensity to a trace record.
 */
#include "engine/core/light.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace lh {

void Light::DumpTo(nlohmann::json& rec) const {
    rec["light"] = {{"enabled", enabled()}, {"intensity", DumpRound(intensity)}};
}

}  // namespace lh
