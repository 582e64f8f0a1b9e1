#pragma once
// Scene dressing for the fridge: while its object is lifted off the floor (level three's fridge
// event raises it), a pale mist rolls out from under it, through the kitchen door and along the
// hall floor, so the move reads from the hall even to someone looking at the floor; set down
// again, the mist dies away.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/particle_sim.h"

namespace lh {

class ParticleSystem;

class LevitationMist : public Component {
public:
    Handle<ParticleSystem> mist;  // a child of the lifted object
    float liftMetres = 0.2f;      // above its start height counts as lifted

    void Start() override;
    void Update() override;

    bool lifted() const { return lifted_; }

private:
    float restY_ = 0;
    bool lifted_ = false;
};

// The mist's look: pale, soft sheets born under an appliance, creeping out toward the hall.
ParticleSettings LevitationMistSettings();

}  // namespace lh
