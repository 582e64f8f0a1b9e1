#pragma once
// Draws a game ParticleEffect: mirrors the effect on the same object onto an engine
// ParticleSystem. A Play of the effect (its play count changes) plays the emitter, the effect
// going from playing to stopped stops it and lets its particles run out. The effect's preset
// name picks the emitter ("Puff", "Sparkles", "Glow", "Fog"); an unknown name logs one line
// and draws nothing.
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace lh {

class ParticleEffect;

// The emitter preset of an effect's preset name, or nothing for a name we do not draw.
std::optional<ParticlePreset> ParticlePresetNamed(std::string_view name);

class ParticleEffectView : public Component {
public:
    void Start() override;
    void Update() override;

    // False when the object has no effect or its preset is unknown: nothing is ever drawn.
    bool drawsEffect() const { return effect_ && system_; }

private:
    ParticleEffect* effect_ = nullptr;
    ParticleSystem* system_ = nullptr;
    int seenPlays_ = 0;
    bool wasPlaying_ = false;
};

// Adds the ParticleSystem and the view that draw the ParticleEffect on `objectWithEffect`.
void AddParticleView(GameObject& objectWithEffect);

}  // namespace lh
