/*
 * Runs the particle simulation without a window, in fixed 60 Hz steps, and compares the live count
 * and draw arrays with values worked out from the settings. Control follows the order Play, then
 * Tick through Advance, then reading AliveCount and draw. Bursts, steady emission, the particle
 * cap, motion, fading and the built-in presets are covered.
 */
#include "engine/render/particle_sim.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Steps until at least the given time has passed. Rounding in the summed float can add one step,
// which is why the tests leave a small tolerance.
void Advance(ParticleSim& sim, float seconds) {
    for (float t = 0; t < seconds; t += kStep) sim.Tick(kStep);
}

TEST(ParticleSim, BurstSpawnsItsCountAtOnceAndEndsWhenTheLastDies) {
    ParticleSettings s;
    s.looping = false;
    s.burstCount = 12;
    s.maxParticles = 32;
    s.lifetime = 0.5f;
    ParticleSim sim(s);
    EXPECT_FALSE(sim.IsPlaying());
    sim.Play();
    EXPECT_TRUE(sim.IsPlaying());
    EXPECT_EQ(sim.AliveCount(), 12);
    EXPECT_EQ(sim.draw().size(), 12u);
    Advance(sim, 0.25f);
    EXPECT_EQ(sim.AliveCount(), 12) << "a burst emits nothing more";
    // 0.25 + 0.3 = 0.55 s, just past the 0.5 s lifetime.
    Advance(sim, 0.3f);
    EXPECT_EQ(sim.AliveCount(), 0);
    EXPECT_EQ(sim.draw().size(), 0u);
    EXPECT_FALSE(sim.IsPlaying());
    // Playing again gives a fresh burst.
    sim.Play();
    EXPECT_EQ(sim.AliveCount(), 12);
}

TEST(ParticleSim, LoopingEmitsAtItsRateUntilStopped) {
    ParticleSettings s;
    s.looping = true;
    s.rate = 20.0f;
    // Longer than the four seconds of emission, so no particle dies and the count is simply rate
    // times time: 20 * 2 = 40, then 80.
    s.lifetime = 10.0f;
    s.maxParticles = 500;
    ParticleSim sim(s);
    sim.Play();
    Advance(sim, 2.0f);
    EXPECT_NEAR(sim.AliveCount(), 40, 2);
    Advance(sim, 2.0f);
    EXPECT_NEAR(sim.AliveCount(), 80, 2);
    EXPECT_TRUE(sim.IsPlaying());

    sim.Stop();
    EXPECT_FALSE(sim.IsPlaying());
    const int alive = sim.AliveCount();
    Advance(sim, 1.0f);
    EXPECT_EQ(sim.AliveCount(), alive) << "stopped: no new particles, old ones live on";
    // Eleven seconds after the stop, even the youngest particle is older than its ten seconds.
    Advance(sim, 10.0f);
    EXPECT_EQ(sim.AliveCount(), 0);

    sim.Play();
    Advance(sim, 1.0f);
    // With true the live particles are dropped at once instead of living out their time.
    sim.Stop(true);
    EXPECT_EQ(sim.AliveCount(), 0);
    EXPECT_EQ(sim.draw().size(), 0u);
}

TEST(ParticleSim, SteadyStateIsCappedByLifetimeAndMaxParticles) {
    ParticleSettings s;
    s.rate = 100.0f;
    s.lifetime = 0.5f;
    s.maxParticles = 1000;
    ParticleSim sim(s);
    sim.Play();
    Advance(sim, 3.0f);
    // Births and deaths balance at rate times lifetime, 100 * 0.5 = 50, well under the cap of
    // 1000.
    EXPECT_NEAR(sim.AliveCount(), 50, 3);
    s.maxParticles = 10;
    ParticleSim capped(s);
    capped.Play();
    Advance(capped, 3.0f);
    EXPECT_EQ(capped.AliveCount(), 10);
}

TEST(ParticleSim, MotionSizeAndColourFollowTheSettings) {
    ParticleSettings s;
    s.looping = false;
    s.burstCount = 20;
    s.lifetime = 1.0f;
    s.speed = 2.0f;
    s.direction = {1, 0, 0};
    // No spread, so every particle keeps to the X axis and its position can be predicted.
    s.spreadDegrees = 0.0f;
    s.gravity = {0, -10, 0};
    s.startSize = 1.0f;
    s.endSize = 0.0f;
    // Two keys over a particle's life, opaque red to transparent blue; halfway, red and alpha are
    // both 0.5.
    s.colours = {{{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 0}}}};
    s.colourKeyCount = 2;
    ParticleSim sim(s);
    sim.SetPosition({0, 10, 0});
    sim.Play();
    Advance(sim, 0.5f);
    ASSERT_EQ(sim.draw().size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        const glm::vec3 p = sim.draw().positions[i];
        EXPECT_NEAR(p.x, 1.0f, 0.05f);          // 2 m/s for half a second, straight along +X
        EXPECT_NEAR(p.y, 10.0f - 1.25f, 0.1f);  // fell 1/2 g t^2
        EXPECT_NEAR(p.z, 0.0f, 1e-4f);
        EXPECT_NEAR(sim.draw().sizes[i], 0.5f, 0.02f);
        EXPECT_NEAR(sim.draw().colours[i].r, 0.5f, 0.02f);
        EXPECT_NEAR(sim.draw().colours[i].a, 0.5f, 0.02f);
    }
    // Times outside the 0 to 1 range take the nearest end key rather than extrapolating.
    EXPECT_EQ(sim.ColourAt(-1.0f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(sim.ColourAt(2.0f), glm::vec4(0, 0, 1, 0));
}

TEST(ParticleSim, PresetsProduceVisibleBillboards) {
    const struct {
        const char* name;
        ParticleSettings settings;
        float seconds;  // how long after Play to look
    } presets[] = {{"fog", ParticleSim::FogPreset(), 1.0f},
                   {"puff", ParticleSim::PuffPreset(), 0.3f},
                   {"sparkles", ParticleSim::SparklesPreset(), 1.0f},
                   {"glow", ParticleSim::GlowPreset(), 1.0f}};
    for (const auto& p : presets) {
        SCOPED_TRACE(p.name);
        ParticleSim sim(p.settings, 3);
        sim.Play();
        Advance(sim, p.seconds);
        ASSERT_GT(sim.draw().size(), 0u);
        float maxAlpha = 0;
        for (std::size_t i = 0; i < sim.draw().size(); ++i) {
            EXPECT_GT(sim.draw().sizes[i], 0.0f);
            maxAlpha = std::max(maxAlpha, sim.draw().colours[i].a);
        }
        // The brightest particle is judged, since single ones may be near the transparent end of
        // their fade.
        EXPECT_GT(maxAlpha, 0.05f);
    }
}

}  // namespace
}  // namespace lh
