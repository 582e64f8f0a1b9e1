#pragma once
// Scene dressing for something that flies by itself (level two's runaway diaper): while its
// object moves faster than a walk, a faint trail of glints follows it and a small light goes
// with it, so it stays in sight across the house; at rest both go out.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/render/particle_sim.h"

namespace lh {

class Light;
class ParticleSystem;

class FlightTrail : public Component {
public:
    Handle<ParticleSystem> trail;  // a child of the flying object
    Handle<Light> light;           // a child too; off at rest
    float flyingSpeed = 0.8f;      // metres per second: faster counts as flying

    void Start() override;
    void Update() override;

    bool flying() const { return flying_; }

private:
    Vec3 last_{0};
    bool flying_ = false;
};

// The trail's look: small soft glints that hang where the object passed and fade.
ParticleSettings FlightTrailSettings();

}  // namespace lh
