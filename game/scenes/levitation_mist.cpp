/*
 * Plays a particle effect while its object is above the height it had at Start, and supplies the
 * settings for that effect. Start must run first, because Update measures the lift from the height
 * stored there.
 */
#include "game/scenes/levitation_mist.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace lh {

void LevitationMist::Start() { restY_ = gameObject().position().y; }

void LevitationMist::Update() {
    ParticleSystem* fx = mist.get();
    // Returning here leaves lifted_ at its last value while there is no particle system.
    if (!fx) return;
    const bool lifted = gameObject().position().y > restY_ + liftMetres;
    // Play and Stop run only on a change. An object that started at 1.0 counts as lifted above
    // 1.2.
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
    s.burstCount = 14;
    s.rate = 8.0f;
    s.maxParticles = 36;
    s.lifetime = 2.6f;
    s.lifetimeJitter = 0.6f;
    s.speed = 0.25f;
    s.speedJitter = 0.1f;
    s.direction = {0, 1, 0};
    s.spreadDegrees = 70.0f;
    s.spawnExtents = {0.5f, 0.35f, 0.4f};
    s.startSize = 0.7f;
    s.endSize = 1.2f;
    s.colours = {{{0.0f, {0.30f, 0.36f, 0.34f, 0.0f}},
                  {0.2f, {0.30f, 0.36f, 0.34f, 0.5f}},
                  {0.7f, {0.24f, 0.28f, 0.30f, 0.4f}},
                  {1.0f, {0.24f, 0.28f, 0.30f, 0.0f}}}};
    s.colourKeyCount = 4;
    s.pulseHz = 0.7f;
    s.pulseAmount = 0.15f;
    s.blend = ParticleBlend::kAlpha;
    return s;
}

}  // namespace lh
