#pragma once
// A small level scene for tests: a player controller routing to a level script whose checklist
// has the groups and lines the level needs.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/player/player_controller.h"

namespace lh::test {

// Builds groups under a canvas: group g has lineCounts[g] lines; only group 0 and every line 0
// start active, as a scene does.
std::vector<Handle<Text>> BuildChecklist(World& world, const std::vector<int>& lineCounts);

// The player controller of a test level, with its levelManager set.
PlayerController& AddPlayer(World& world, int levelNumber, GameObject* levelManager);

// The state name of a widget as a dump shows it.
std::string LineState(const std::vector<Handle<Text>>& groups, int g, int line);

}  // namespace lh::test
