#pragma once
// The living room's sofa facing the TV: the player sits down, the view levels and zooms in,
// and after a random few seconds of watching the sofa reports to the running level's script.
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
    int useCount = 1;

    // `playerBody`: the player's body node (its first child is the view).
    void WatchTVOnSofa(GameObject& playerBody);
    void GetOutOfSofa(GameObject& playerBody);

private:
    Routine WatchTimer(float delay);
    void ReportMilestone();
    void StandUpThePlayer();
    Camera* ViewCamera(GameObject& playerBody) const;
};

}  // namespace lh
