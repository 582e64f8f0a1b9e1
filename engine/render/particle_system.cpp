/*
 * Wraps a particle simulation in a component, replacing the whole simulation whenever its settings
 * change. Awake builds it from the chosen preset or custom settings, and Update then moves the
 * emitter and ticks it each frame. Before one exists, Update and Stop do nothing, the getters
 * return shared defaults, and Play builds it on demand.
 */
#include "engine/render/particle_system.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace lh {

ParticleSettings PresetSettings(ParticlePreset preset) {
    switch (preset) {
        case ParticlePreset::kFog: return ParticleSim::FogPreset();
        case ParticlePreset::kRoomFog: return ParticleSim::RoomFogPreset();
        case ParticlePreset::kPuff: return ParticleSim::PuffPreset();
        case ParticlePreset::kSparkles: return ParticleSim::SparklesPreset();
        case ParticlePreset::kGlow: return ParticleSim::GlowPreset();
        case ParticlePreset::kCustom: break;
    }
    return ParticleSettings{};
}

ParticleSettings ParticleSystem::ChosenSettings() const {
    return preset == ParticlePreset::kCustom ? custom : PresetSettings(preset);
}

void ParticleSystem::Awake() { Rebuild(ChosenSettings()); }

void ParticleSystem::Start() {
    if (playOnStart) Play();
}

void ParticleSystem::Update() {
    if (!sim_) return;
    sim_->SetPosition(gameObject().position());
    sim_->Tick(gameObject().world().deltaTime());
}

void ParticleSystem::SetPreset(ParticlePreset p) {
    preset = p;
    Rebuild(ChosenSettings());
}

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
    preset = ParticlePreset::kCustom;
    custom = settings;
    Rebuild(settings);
}

void ParticleSystem::SetLooping(bool looping) {
    // A copy, because SetSettings destroys the simulation that owns the original. The result is
    // stored as custom settings, so a preset is left behind: burstCount 0 with maxParticles 64
    // becomes a burst of 64.
    ParticleSettings s = settings();
    if (s.looping == looping) return;
    s.looping = looping;
    // A burst needs something to spawn; a looping emitter needs a rate.
    if (!looping && s.burstCount <= 0) s.burstCount = s.maxParticles;
    if (looping && s.rate <= 0.0f) s.rate = 10.0f;
    SetSettings(s);
}

void ParticleSystem::Play() {
    if (!sim_) Rebuild(ChosenSettings());
    // Position first, since a burst spawns its particles inside Play.
    sim_->SetPosition(gameObject().position());
    sim_->Play();
}

void ParticleSystem::Stop(bool clear) {
    if (sim_) sim_->Stop(clear);
}

// The reference lasts only until the next Rebuild.
const ParticleDraw& ParticleSystem::draw() const {
    static const ParticleDraw kEmpty;
    return sim_ ? sim_->draw() : kEmpty;
}

const ParticleSettings& ParticleSystem::settings() const {
    static const ParticleSettings kDefault;
    return sim_ ? sim_->settings() : kDefault;
}

void ParticleSystem::Rebuild(const ParticleSettings& settings) {
    // Read before the old simulation is replaced. A looping emitter resumes; a burst waits for
    // another Play.
    const bool wasPlaying = isPlaying();
    sim_ = std::make_unique<ParticleSim>(settings, seed);
    if (wasPlaying && settings.looping) Play();
}

}  // namespace lh
