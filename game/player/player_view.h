#pragma once
// The interaction component on the player's view: the body's first child, the main camera.
// Scripted events use it to empty the player's hands.
#include "engine/core/game_object.h"
#include "game/player/interact.h"
#include "game/player/player_controller.h"

namespace lh {

inline Interact* ViewInteractOf(const GameObject* body) {
    const GameObject* view = body ? body->child(0) : nullptr;
    return view ? view->GetComponent<Interact>() : nullptr;
}

// The view of the scene's registered player.
inline Interact* PlayerViewInteract() {
    const PlayerController* player = PlayerController::instance.get();
    return ViewInteractOf(player ? &player->gameObject() : nullptr);
}

}  // namespace lh
