/*
 * Plays a particle system while its object is held above its starting height and stops it on the
 * way down. Start records that height, so it must run before the first Update.
 * LevitationMistSettings separately builds the emitter's look.
 */
#include "game/views/levitation_mist.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace lh {

namespace {
// World direction the mist creeps in: out of the kitchen door along the hall floor, toward
// whoever stands in the hall.
constexpr glm::vec3 kSpillDirection{0, 0.12f, 1};
}  // namespace

void LevitationMist::Start() { restY_ = gameObject().position().y; }

void LevitationMist::Update() {
    ParticleSystem* fx = mist.get();
    // Leaves lifted_ untouched, so a lift is still noticed if the handle resolves later.
    if (!fx) return;
    const bool lifted = gameObject().position().y > restY_ + liftMetres;
    if (lifted == lifted_) return;
    lifted_ = lifted;
    if (lifted)
        fx->Play();
    else
        fx->Stop();
}

ParticleSettings LevitationMistSettings() {
    ParticleSettings s;
    s.looping = true;
    s.burstCount = 20;
    s.rate = 12.0f;
    s.maxParticles = 60;
    s.lifetime = 4.5f;
    s.lifetimeJitter = 0.6f;
    s.speed = 1.0f;
    s.speedJitter = 0.3f;
    s.direction = kSpillDirection;
    s.spreadDegrees = 30.0f;
    s.drag = 0.2f;
    s.spawnExtents = {0.55f, 0.4f, 0.45f};
    s.startSize = 0.9f;
    s.endSize = 1.5f;
    // Alpha is zero at both ends, so a sheet fades in and out instead of popping.
    s.colours = {{{0.0f, {0.62f, 0.72f, 0.66f, 0.0f}},
                  {0.15f, {0.62f, 0.72f, 0.66f, 0.55f}},
                  {0.7f, {0.50f, 0.58f, 0.56f, 0.4f}},
                  {1.0f, {0.46f, 0.52f, 0.52f, 0.0f}}}};
    s.colourKeyCount = 4;
    s.pulseHz = 0.7f;
    s.pulseAmount = 0.15f;
    s.blend = ParticleBlend::kAlpha;
    return s;
}

}  // namespace lh
