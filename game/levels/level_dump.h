#pragma once
// Adds the running level script to a trace dump: {"level": {"script", "step", "groups"}}.
#include "engine/core/world.h"

namespace lh {

class LevelDump : public WorldSystem {
public:
    void Dump(nlohmann::json& record) override;
};

}  // namespace lh
