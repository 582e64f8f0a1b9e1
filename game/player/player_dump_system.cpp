/*
 * Each dump looks the player up afresh through its registered instance, so a scene without one
 * adds nothing to the record.
 */
#include "game/player/player_dump_system.h"

#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

#include "game/player/player_controller.h"
#include "game/player/player_view.h"

namespace lh {

void PlayerDumpSystem::Dump(nlohmann::json& record) {
    PlayerController* player = PlayerController::instance.get();
    if (!player) return;
    const GameObject& body = player->gameObject();
    record["player"] = {{"pos", DumpRound(body.position())},
                        {"yaw", DumpRound(body.eulerAngles().y)},
                        {"pitch", DumpRound(player->viewPitch())},
                        {"walking", player->playerIsWalking}};
    // The key is absent when the view has no Interact, so readers must allow for that.
    if (const Interact* interact = PlayerViewInteract()) record["interact"] = interact->Describe();
}

}  // namespace lh
