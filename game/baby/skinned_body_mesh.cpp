/*
 * Writes the body mesh's current material id into a record.
 */
#include "game/baby/skinned_body_mesh.h"

#include <nlohmann/json.hpp>

namespace lh {

void SkinnedBodyMesh::DumpTo(nlohmann::json& rec) const { rec["material"] = material; }

}  // namespace lh
