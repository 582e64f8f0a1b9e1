/*
 * Simulates one emitter on the CPU and rewrites a draw list from its live particles. Play emits
 * the burst, Tick ages and moves particles and then emits the looping ones, and Stop ends
 * emission; each finishes by rebuilding the draw list, so it matches the particles between calls.
 * Emission goes through Spawn, which enforces the particle cap. The presets at the end are plain
 * settings to construct an emitter from.
 */
#include "engine/render/particle_sim.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace lh {
namespace {

// Keeps every life above zero, since age is divided by it when drawing.
constexpr float kMinLifetimeSeconds = 0.01f;

// A unit vector within `spreadDeg` of `axis`, uniform over the cap's area.
glm::vec3 ConeDirection(glm::vec3 axis, float spreadDeg, float r1, float r2) {
    // A zero axis cannot be normalised, so it falls back to straight up.
    axis = glm::length(axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    const float cosMax = std::cos(glm::radians(std::clamp(spreadDeg, 0.0f, 180.0f)));
    // Picking the cosine evenly, not the angle, is what spreads directions evenly by area. With a
    // spread of 180 degrees cosMax is -1, so r1 = 0.5 gives 0, a sideways direction, and the whole
    // sphere is covered.
    const float cosT = 1.0f - r1 * (1.0f - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = glm::two_pi<float>() * r2;
    // The helper must not be parallel to the axis, or the cross product would vanish and
    // normalising it would give NaN.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 t = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 b = glm::cross(axis, t);
    return axis * cosT + (t * std::cos(phi) + b * std::sin(phi)) * sinT;
}

}  // namespace

// Seed 0 becomes 1 because xorshift never leaves zero. The limits are clamped before the reserves,
// where a negative count would turn into a huge size, and before ColourAt indexes by the key
// count.
ParticleSim::ParticleSim(const ParticleSettings& settings, std::uint32_t seed)
    : settings_(settings), rng_(seed ? seed : 1u) {
    settings_.maxParticles = std::max(settings_.maxParticles, 1);
    settings_.colourKeyCount = std::clamp(settings_.colourKeyCount, 1, 4);
    particles_.reserve(settings_.maxParticles);
    draw_.blend = settings_.blend;
    draw_.positions.reserve(settings_.maxParticles);
    draw_.sizes.reserve(settings_.maxParticles);
    draw_.colours.reserve(settings_.maxParticles);
}

float ParticleSim::Random01() {
    // xorshift32: cheap, deterministic per seed, good enough for visuals.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

// Existing particles are kept, so replaying an emitter that is still full adds nothing until some
// expire.
void ParticleSim::Play() {
    playing_ = true;
    emitCarry_ = 1.0f;  // a looping emitter shows its first particle on the first tick
    for (int i = 0; i < settings_.burstCount; ++i) Spawn();
    if (!settings_.looping && particles_.empty()) playing_ = false;
    WriteDraw();
}

// Without `clear`, live particles keep moving and fading in later ticks; only emission ends.
void ParticleSim::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
    WriteDraw();
}

void ParticleSim::Spawn() {
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    const ParticleSettings& s = settings_;
    Particle p;
    // The order of random draws is part of what a seed produces; adding or moving one changes
    // every later particle.
    const glm::vec3 jitter{RandomRange(-1, 1), RandomRange(-1, 1), RandomRange(-1, 1)};
    p.position = position_ + jitter * s.spawnExtents;
    const float r1 = Random01(), r2 = Random01();
    // Speed is held at zero or above, since a negative one would send the particle out opposite
    // its cone.
    p.velocity = ConeDirection(s.direction, s.spreadDegrees, r1, r2) *
                 std::max(0.0f, s.speed + RandomRange(-s.speedJitter, s.speedJitter));
    p.age = 0.0f;
    p.life = std::max(kMinLifetimeSeconds,
                      s.lifetime + RandomRange(-s.lifetimeJitter, s.lifetimeJitter));
    p.phase = Random01() * glm::two_pi<float>();
    particles_.push_back(p);
}

void ParticleSim::Tick(float dt) {
    dt = std::max(dt, 0.0f);
    clock_ += dt;
    // Exponential damping makes two half steps slow a particle by the same factor as one full
    // step.
    const float damping = std::exp(-settings_.drag * dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The index stays put after a removal, because the particle moved into this slot has
            // not been ticked yet.
            p = particles_.back();  // order does not matter; swap-remove
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + settings_.gravity * dt) * damping;
        p.position += p.velocity * dt;
        ++i;
    }
    if (playing_ && settings_.looping) {
        // Fractions carry over between ticks: at rate 2 and dt 0.25, the first tick reaches 1.5,
        // spawns one and keeps 0.5. Spawns refused at the cap are still deducted, so no backlog
        // bursts out later. Emitting after the ageing loop shows new particles at age 0.
        emitCarry_ += settings_.rate * dt;
        while (emitCarry_ >= 1.0f) {
            emitCarry_ -= 1.0f;
            Spawn();
        }
    }
    if (playing_ && !settings_.looping && particles_.empty()) playing_ = false;
    WriteDraw();
}

// Keys must be in ascending t. In FogPreset, t = 0.5 lies halfway between the keys at 0.25 and
// 0.75, giving alpha 0.27.
glm::vec4 ParticleSim::ColourAt(float t) const {
    const int n = settings_.colourKeyCount;
    const auto& keys = settings_.colours;
    if (t <= keys[0].t || n == 1) return keys[0].colour;
    for (int k = 1; k < n; ++k) {
        if (t <= keys[k].t) {
            const float span = std::max(keys[k].t - keys[k - 1].t, 1e-6f);
            return glm::mix(keys[k - 1].colour, keys[k].colour, (t - keys[k - 1].t) / span);
        }
    }
    return keys[n - 1].colour;
}

void ParticleSim::WriteDraw() {
    draw_.Clear();
    draw_.blend = settings_.blend;
    const ParticleSettings& s = settings_;
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        float size = s.startSize + (s.endSize - s.startSize) * t;
        glm::vec4 colour = ColourAt(t);
        if (s.pulseHz > 0.0f) {
            // The clock is shared but the phase is per particle, so sprites twinkle out of step.
            const float wave = std::sin(clock_ * glm::two_pi<float>() * s.pulseHz + p.phase);
            const float k = 1.0f + s.pulseAmount * wave;
            size *= k;
            colour.a = std::clamp(colour.a * k, 0.0f, 1.0f);
        }
        draw_.positions.push_back(p.position);
        draw_.sizes.push_back(size);
        draw_.colours.push_back(colour);
    }
}

ParticleSettings ParticleSim::FogPreset() {
    ParticleSettings s;
    s.looping = true;
    // Few, large, faint sheets: fog is overdraw, and overdraw is what a phone GPU pays for.
    s.rate = 2.0f;
    // Lives of 7 to 11 seconds at 2 a second keep at most about 22 alive, just under the cap.
    s.maxParticles = 24;
    s.lifetime = 9.0f;
    s.lifetimeJitter = 2.0f;
    s.speed = 0.08f;
    s.speedJitter = 0.04f;
    s.spreadDegrees = 180.0f;
    s.spawnExtents = {1.2f, 0.3f, 1.2f};
    s.startSize = 1.6f;
    s.endSize = 2.8f;
    s.colours = {{{0.0f, {0.55f, 0.58f, 0.62f, 0.0f}},
                  {0.25f, {0.55f, 0.58f, 0.62f, 0.30f}},
                  {0.75f, {0.50f, 0.52f, 0.58f, 0.24f}},
                  {1.0f, {0.50f, 0.52f, 0.58f, 0.0f}}}};
    s.colourKeyCount = 4;
    s.blend = ParticleBlend::kAlpha;
    return s;
}

ParticleSettings ParticleSim::RoomFogPreset() {
    ParticleSettings s = FogPreset();
    // A room filling at once (the burst) and rolling on: large, soft, slow sheets across a
    // room-sized box, still few for their size since fog is overdraw.
    s.burstCount = 28;
    s.rate = 3.0f;
    s.maxParticles = 48;
    s.lifetime = 10.0f;
    s.spawnExtents = {1.3f, 0.45f, 2.7f};
    s.startSize = 2.0f;
    s.endSize = 3.2f;
    // The key count of 4 is inherited from FogPreset, so this table needs four keys.
    s.colours = {{{0.0f, {0.62f, 0.66f, 0.70f, 0.0f}},
                  {0.1f, {0.62f, 0.66f, 0.70f, 0.34f}},
                  {0.8f, {0.56f, 0.60f, 0.66f, 0.28f}},
                  {1.0f, {0.56f, 0.60f, 0.66f, 0.0f}}}};
    return s;
}

ParticleSettings ParticleSim::PuffPreset() {
    ParticleSettings s;
    s.looping = false;
    // Equal to the cap, so the whole burst fits when no earlier particles are alive.
    s.burstCount = 24;
    s.maxParticles = 24;
    s.lifetime = 0.8f;
    s.lifetimeJitter = 0.2f;
    s.speed = 1.0f;
    s.speedJitter = 0.4f;
    s.spreadDegrees = 180.0f;
    s.gravity = {0.0f, 0.6f, 0.0f};  // warm smoke rises
    s.drag = 2.5f;
    s.startSize = 0.12f;
    s.endSize = 0.45f;
    s.colours = {{{0.0f, {0.9f, 0.9f, 0.92f, 0.8f}}, {1.0f, {0.8f, 0.8f, 0.85f, 0.0f}}}};
    s.colourKeyCount = 2;
    return s;
}

ParticleSettings ParticleSim::SparklesPreset() {
    ParticleSettings s;
    s.looping = true;
    s.rate = 30.0f;
    s.maxParticles = 48;
    s.lifetime = 0.9f;
    s.lifetimeJitter = 0.3f;
    s.speed = 0.35f;
    s.speedJitter = 0.15f;
    s.spreadDegrees = 180.0f;
    s.spawnExtents = {0.15f, 0.15f, 0.15f};
    s.gravity = {0.0f, -0.2f, 0.0f};
    s.startSize = 0.07f;
    s.endSize = 0.02f;
    s.colours = {{{0.0f, {1.0f, 0.95f, 0.6f, 1.0f}}, {1.0f, {0.9f, 0.6f, 1.0f, 0.0f}}}};
    s.colourKeyCount = 2;
    s.pulseHz = 7.0f;
    // Size and alpha swing between 0.4 and 1.6 times their value, with alpha capped at 1.
    s.pulseAmount = 0.6f;
    s.blend = ParticleBlend::kAdditive;
    return s;
}

ParticleSettings ParticleSim::GlowPreset() {
    ParticleSettings s;
    s.looping = true;
    s.rate = 2.0f;
    s.maxParticles = 4;
    s.lifetime = 1.5f;
    s.speed = 0.0f;
    s.spreadDegrees = 0.0f;
    s.startSize = 0.35f;
    s.endSize = 0.8f;
    // Starting at zero alpha lets each overlapping glow fade in without a pop.
    s.colours = {{{0.0f, {1.0f, 0.85f, 0.5f, 0.0f}},
                  {0.3f, {1.0f, 0.85f, 0.5f, 0.45f}},
                  {1.0f, {1.0f, 0.7f, 0.3f, 0.0f}}}};
    s.colourKeyCount = 3;
    s.pulseHz = 1.0f;
    s.pulseAmount = 0.15f;
    s.blend = ParticleBlend::kAdditive;
    return s;
}

}  // namespace lh
