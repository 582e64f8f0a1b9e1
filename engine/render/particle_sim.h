#pragma once
// CPU particle emitter producing billboards for the renderer. Plain data in, a ParticleDraw
// out; no GL. Buffers are sized once from maxParticles, so ticking allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/frame_data.h"

namespace lh {

struct ColourKey {
    float t = 0.0f;  // normalised age, 0 = born, 1 = dies
    glm::vec4 colour{1.0f};
};

struct ParticleSettings {
    bool looping = true;  // emit `rate` per second while playing
    float rate = 10.0f;   // particles per second (looping)
    int burstCount = 0;   // particles spawned at once by Play()
    int maxParticles = 64;
    float lifetime = 1.0f;        // seconds
    float lifetimeJitter = 0.0f;  // +- seconds
    float speed = 1.0f;           // metres per second at birth
    float speedJitter = 0.0f;     // +- metres per second
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadDegrees = 30.0f;   // half angle of the emission cone; 180 = every direction
    glm::vec3 spawnExtents{0.0f};  // half size of the box particles are born in, metres
    glm::vec3 gravity{0.0f};       // metres per second squared
    float drag = 0.0f;             // 1/s velocity damping
    float startSize = 0.1f;        // metres
    float endSize = 0.1f;
    // Colour over life, keys sorted by t (1 to 4 used).
    std::array<ColourKey, 4> colours{};
    int colourKeyCount = 1;
    float pulseHz = 0.0f;      // size and alpha wobble (twinkle / glow); 0 = off
    float pulseAmount = 0.0f;  // 0..1 fraction of size and alpha
    ParticleBlend blend = ParticleBlend::kAlpha;
};

class ParticleSim {
public:
    explicit ParticleSim(const ParticleSettings& settings, std::uint32_t seed = 1);

    // Presets for the house's effects.
    static ParticleSettings FogPreset();       // big soft slow grey billboards (a corner of fog)
    static ParticleSettings RoomFogPreset();   // fog filling a room-sized box at once
    static ParticleSettings PuffPreset();      // one short burst of smoke
    static ParticleSettings SparklesPreset();  // small bright twinkles
    static ParticleSettings GlowPreset();      // pulsing halo

    // Starts emitting; a burst spawns its particles at once.
    void Play();
    // Stops emitting; live particles run out their life unless `clear`.
    void Stop(bool clear = false);
    // True from Play until Stop, or for a non-looping emitter until its last particle dies.
    bool IsPlaying() const { return playing_; }
    int AliveCount() const { return static_cast<int>(particles_.size()); }

    // Emitter origin in world space (new particles only; old ones keep their place).
    void SetPosition(glm::vec3 position) { position_ = position; }
    glm::vec3 position() const { return position_; }
    const ParticleSettings& settings() const { return settings_; }

    // Advances by dt seconds (game time) and rewrites draw().
    void Tick(float dt);
    // This frame's billboards; push &draw() into FrameData::particles.
    const ParticleDraw& draw() const { return draw_; }

    // Colour of the gradient at normalised age t (exposed for tests and tools).
    glm::vec4 ColourAt(float t) const;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float life;
        float phase;
    };
    void Spawn();
    float Random01();
    float RandomRange(float lo, float hi) { return lo + (hi - lo) * Random01(); }
    void WriteDraw();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    ParticleDraw draw_;
    glm::vec3 position_{0.0f};
    float emitCarry_ = 0.0f;
    float clock_ = 0.0f;
    std::uint32_t rng_;
    bool playing_ = false;
};

}  // namespace lh
