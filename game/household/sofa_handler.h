#pragma once
// The living room's sofa facing the TV: the player sits down, the view levels and zooms in,
// and after a random few seconds of watching the sofa reports the deed; what follows (the baby
// cries, the player gets up, the level is won) is the story's.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

class Camera;

class SofaHandler : public Component {
public:
    int interactableLayer = kInteractLayer;
    int seatedLayer = kOutOfReachLayer;
    Vec3 seatPosition{-1.65f, 0.76f, 2.8f};
    Vec3 seatEuler{0, 180, 0};
    Vec3 viewLocalEuler{0, 0, 0};

    // `playerBody`: the player's body node (its first child is the view).
    void WatchTVOnSofa(GameObject& playerBody);
    void GetOutOfSofa(GameObject& playerBody);
    // Gets whoever the sofa seated last off it, as Stand Up does.
    void StandUpThePlayer();

private:
    Routine WatchTimer(float delay);
    // Tells the seat's occupants on the body and its children (see seat_occupant.h).
    static void TellOccupants(GameObject& body, bool seated);
    Handle<GameObject> seatedBody_;
    Camera* ViewCamera(GameObject& playerBody) const;
};

}  // namespace lh
