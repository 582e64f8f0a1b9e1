/*
 * Writes the enabled flag and the named parameters to the object's dump record.
 */
#include "engine/core/animator.h"

#include <nlohmann/json.hpp>

namespace lh {

void Animator::DumpTo(nlohmann::json& rec) const {
    rec["animator"] = {{"enabled", enabled()}, {"params", params_}};
}

}  // namespace lh
