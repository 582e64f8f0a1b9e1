#pragma once
// Adds the level's script to a trace dump: {"level": {"script", "step", "groups"}}.
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace lh {

class LevelScript;

class LevelDump : public WorldSystem {
public:
    Handle<LevelScript> script;  // set by the script when its scene starts
    void Dump(nlohmann::json& record) override;
};

}  // namespace lh
