#pragma once
// The baby's skinned body mesh as game state: which material the renderer draws it with.
#include <string>

#include "engine/core/component.h"

namespace lh {

class SkinnedBodyMesh : public Component {
public:
    std::string material;  // material id, e.g. "BabyCute"

    void DumpTo(nlohmann::json& rec) const override;
};

}  // namespace lh
