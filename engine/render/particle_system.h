#pragma once
// A particle emitter component around ParticleSim. It emits at its object's world position and
// ticks in Update with the game's scaled delta time, so a paused game freezes its particles.
// RenderSystem hands its billboards to the frame while its object is active.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/particle_sim.h"

namespace lh {

enum class ParticlePreset : std::uint8_t { kFog, kPuff, kSparkles, kGlow, kRoomFog, kCustom };

class ParticleSystem : public Component {
public:
    // Scene settings, read in Awake (fill them through AddComponentWith).
    ParticlePreset preset = ParticlePreset::kSparkles;
    ParticleSettings custom;  // used when preset is kCustom
    bool playOnStart = false;
    std::uint32_t seed = 1;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Switches to a preset (or `custom` settings); live particles are dropped.
    void SetPreset(ParticlePreset p);
    void SetSettings(const ParticleSettings& settings);
    // Looping emits continuously until Stop; otherwise Play spawns one burst.
    void SetLooping(bool looping);

    // Starts emitting from the object's current world position.
    void Play();
    // Stops emitting; live particles run out their life unless `clear`.
    void Stop(bool clear = false);
    // True from Play until Stop, or for one burst until its last particle dies.
    bool isPlaying() const { return sim_ && sim_->IsPlaying(); }
    int aliveCount() const { return sim_ ? sim_->AliveCount() : 0; }

    // This frame's billboards (empty before the first tick).
    const ParticleDraw& draw() const;
    const ParticleSettings& settings() const;

private:
    // The settings `preset` names: `custom` for kCustom, else the preset's own.
    ParticleSettings ChosenSettings() const;
    void Rebuild(const ParticleSettings& settings);

    std::unique_ptr<ParticleSim> sim_;
};

// The settings of a preset (kCustom gives default settings).
ParticleSettings PresetSettings(ParticlePreset preset);

}  // namespace lh
