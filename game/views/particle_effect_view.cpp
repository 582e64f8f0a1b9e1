/*
 * Drives a ParticleSystem from the state of the ParticleEffect on the same object. AddParticleView
 * adds the missing components, Start resolves the preset name and links the two, and Update turns
 * changes in the effect's state into Play and Stop calls. Both pointers must be set before Update
 * does anything.
 */
#include "game/views/particle_effect_view.h"

#include <string>

#include "engine/core/log.h"
#include "game/baby/particle_effect.h"

namespace lh {

namespace {

struct PresetName {
    const char* name;
    ParticlePreset preset;
};
constexpr PresetName kPresets[] = {{"Puff", ParticlePreset::kPuff},
                                   {"Sparkles", ParticlePreset::kSparkles},
                                   {"Glow", ParticlePreset::kGlow},
                                   {"Fog", ParticlePreset::kFog},
                                   {"RoomFog", ParticlePreset::kRoomFog}};

}  // namespace

std::optional<ParticlePreset> ParticlePresetNamed(std::string_view name) {
    for (const PresetName& p : kPresets)
        if (name == p.name) return p.preset;
    return std::nullopt;
}

void ParticleEffectView::Start() {
    effect_ = GetComponent<ParticleEffect>();
    ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!effect_ || !system) {
        Log::Line("ParticleEffectView on \"" + gameObject().name() +
                  "\": no ParticleEffect and ParticleSystem to mirror; nothing is drawn");
        return;
    }
    const std::optional<ParticlePreset> preset = ParticlePresetNamed(effect_->preset);
    if (!preset) {
        Log::Line("ParticleEffectView on \"" + gameObject().name() +
                  "\": unknown particle preset \"" + effect_->preset + "\"; nothing is drawn");
        return;
    }
    // Set only once both checks have passed, since drawsEffect reads this pointer to decide
    // whether Update may run.
    system_ = system;
    if (system_->preset != *preset) system_->SetPreset(*preset);
    system_->SetLooping(effect_->looping);
}

void ParticleEffectView::Update() {
    if (!drawsEffect()) return;
    const bool playing = effect_->isPlaying();
    // Comparing counts also catches a replay during play: going from 1 to 2 restarts the emitter
    // although isPlaying never turned false. An effect that began and ended between two updates is
    // counted but not played.
    if (effect_->playCount() != seenPlays_) {
        seenPlays_ = effect_->playCount();
        if (playing) system_->Play();
    }
    if (wasPlaying_ && !playing) system_->Stop();
    wasPlaying_ = playing;
}

void AddParticleView(GameObject& o) {
    const ParticleEffect* effect = o.GetComponent<ParticleEffect>();
    if (!effect) {
        Log::Line("AddParticleView: \"" + o.name() + "\" has no ParticleEffect; nothing added");
        return;
    }
    if (!o.GetComponent<ParticleSystem>()) {
        // The fallback only gives the emitter a valid preset; the view's Start still rejects the
        // unknown name and leaves the emitter undriven.
        const ParticlePreset preset =
            ParticlePresetNamed(effect->preset).value_or(ParticlePreset::kSparkles);
        o.AddComponentWith<ParticleSystem>([&](ParticleSystem& ps) { ps.preset = preset; });
    }
    if (!o.GetComponent<ParticleEffectView>()) o.AddComponent<ParticleEffectView>();
}

}  // namespace lh
