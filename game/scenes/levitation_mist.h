#pragma once
// Scene dressing for the fridge: while its object is lifted off the floor (level three's fridge
// event raises it), a dark mist rolls under and around it, so the move reads from across the
// house; set down again, the mist dies away.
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

// The mist's look: dark, soft, rolling sheets in a box the size of an appliance.
ParticleSettings LevitationMistSettings();

}  // namespace lh
