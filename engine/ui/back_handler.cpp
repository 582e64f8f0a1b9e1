/*
 * Gives the world a BackRouter when a handler wakes, and adds the handler's priority to its dump
 * record.
 */
#include "engine/ui/back_handler.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/back_router.h"

namespace lh {

void BackHandler::Awake() { gameObject().world().GetOrAddSystem<BackRouter>(); }

void BackHandler::DumpTo(nlohmann::json& rec) const { rec["backPriority"] = priority; }

}  // namespace lh
