// Particle effects on screen: a view plays and stops the engine's emitter with the game's
// effect, waits while its object is hidden, and an unknown preset logs once and draws nothing.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "game/baby/particle_effect.h"
#include "game/views/particle_effect_view.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The world is declared first because the two references below it are initialised from it, in
// declaration order.
struct EffectScene {
    World world;
    GameObject& object = world.CreateObject("Effect");
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();

    EffectScene(const char* preset, bool looping) {
        // Both fields are set before the view is added and the pending starts run, so setup sees
        // the case's values, not the defaults.
        effect.preset = preset;
        effect.looping = looping;
        AddParticleView(object);
        world.RunPendingStarts();
    }
    // Dereferences without a null check, so call it only where the object has a ParticleSystem;
    // the unknown preset test goes through DrawnSystems() instead.
    ParticleSystem& system() { return *object.GetComponent<ParticleSystem>(); }
    // Builds a frame without advancing time, so the count reflects the world as the last Advance
    // left it.
    int DrawnSystems() {
        FrameData frame;
        RenderSystem& rs = world.GetOrAddSystem<RenderSystem>();
        rs.BuildFrame(world, frame, 64, 64);
        return rs.stats().particleSystems;
    }
};

TEST(ParticleEffectView, PlaysAndStopsWithItsEffect) {
    struct Case {
        const char* name;
        ParticlePreset preset;
        bool looping;
    };
    const Case cases[] = {{"Puff", ParticlePreset::kPuff, true},
                          {"Sparkles", ParticlePreset::kSparkles, false},
                          {"Glow", ParticlePreset::kGlow, false},
                          {"Fog", ParticlePreset::kFog, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectScene scene(c.name, c.looping);
        const ParticleSettings expected = PresetSettings(c.preset);
        EXPECT_EQ(scene.system().settings().lifetime, expected.lifetime);
        EXPECT_EQ(scene.system().settings().startSize, expected.startSize);
        // Lifetime and start size come from the preset, but looping must follow the effect's own
        // flag.
        EXPECT_EQ(scene.system().settings().looping, c.looping);
        scene.world.Advance(0.2);
        EXPECT_EQ(scene.DrawnSystems(), 0);  // nothing before the game plays it

        scene.effect.Play();
        scene.world.Advance(0.2);
        EXPECT_GT(scene.system().aliveCount(), 0);
        EXPECT_EQ(scene.DrawnSystems(), 1);

        scene.effect.Stop();
        // One frame lets the stop reach the emitter before its state is read.
        scene.world.Advance(kFrame);
        if (c.looping) {
            EXPECT_FALSE(scene.system().isPlaying());
        }
        // Waits out lifetime plus jitter with half a second to spare: particles born just before
        // the stop have died, while an emitter still running would show a count above zero.
        scene.world.Advance(expected.lifetime + expected.lifetimeJitter + 0.5);
        EXPECT_EQ(scene.system().aliveCount(), 0);  // ran out, none born after the stop

        scene.effect.Play();  // a second play starts it again
        scene.world.Advance(0.2);
        EXPECT_GT(scene.system().aliveCount(), 0);
    }
}

TEST(ParticleEffectView, EffectPlayedWhileHiddenStartsWhenShown) {
    EffectScene scene("Fog", true);  // the kitchen fog: inactive until its event
    scene.object.SetActive(false);
    // The play request arrives while the object is inactive and has to survive until it is shown,
    // with no second Play().
    scene.effect.Play();
    scene.world.Advance(0.5);
    EXPECT_EQ(scene.DrawnSystems(), 0);
    scene.object.SetActive(true);
    scene.world.Advance(0.5);
    EXPECT_TRUE(scene.system().isPlaying());
    EXPECT_EQ(scene.DrawnSystems(), 1);
}

TEST(ParticleEffectView, UnknownPresetLogsOneLineAndDrawsNothing) {
    // Capturing starts before the scene is built, so a line logged during setup counts too.
    Log::Capture log;
    EffectScene scene("Confetti", true);
    scene.effect.Play();
    scene.world.Advance(0.5);
    // Stopping and playing again gives a repeated message its chance; the count must stay at one.
    scene.effect.Stop();
    scene.effect.Play();
    scene.world.Advance(0.5);
    EXPECT_EQ(log.Count("Confetti"), 1);
    EXPECT_EQ(scene.DrawnSystems(), 0);
    EXPECT_FALSE(scene.object.GetComponent<ParticleEffectView>()->drawsEffect());
}

}  // namespace
}  // namespace lh
