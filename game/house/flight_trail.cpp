/*
 * Turns an object's frame-to-frame movement into an on/off flying state and switches the linked
 * particles and light when that state changes. Start has to store the first position, or the first
 * Update would measure a jump from the origin.
 */
#include "game/house/flight_trail.h"

#include "engine/core/game_object.h"
#include "engine/core/light.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace lh {

void FlightTrail::Start() {
    last_ = gameObject().position();
    if (Light* l = light.get()) l->SetEnabled(false);
}

void FlightTrail::Update() {
    const float dt = Time::deltaTime();
    const Vec3 now = gameObject().position();
    const float speed = dt > 0 ? glm::length(now - last_) / dt : 0;
    // Stored before the pause check, so movement made while time stands still is dropped and not
    // read as speed on the next running frame.
    last_ = now;
    if (dt <= 0) return;  // paused: keep the state
    const bool flying = speed > flyingSpeed;
    if (flying == flying_) return;
    flying_ = flying;
    if (ParticleSystem* fx = trail.get()) {
        if (flying)
            fx->Play();
        else
            fx->Stop();
    }
    if (Light* l = light.get()) l->SetEnabled(flying);
}

ParticleSettings FlightTrailSettings() {
    ParticleSettings s;
    s.looping = true;
    s.rate = 30.0f;
    s.maxParticles = 40;
    s.lifetime = 1.0f;
    s.lifetimeJitter = 0.3f;
    s.speed = 0.05f;
    s.spreadDegrees = 180.0f;
    s.spawnExtents = {0.06f, 0.04f, 0.06f};
    s.startSize = 0.12f;
    s.endSize = 0.03f;
    s.colours = {{{0.0f, {0.85f, 0.92f, 1.0f, 0.5f}}, {1.0f, {0.7f, 0.8f, 1.0f, 0.0f}}}};
    s.colourKeyCount = 2;
    s.blend = ParticleBlend::kAdditive;
    return s;
}

}  // namespace lh
