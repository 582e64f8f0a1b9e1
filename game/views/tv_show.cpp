#include "game/views/tv_show.h"

#include <algorithm>
#include <iterator>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace lh {

namespace {
// Screen colours of a late-evening programme (RGB, as the unlit screen shows them).
constexpr Vec3 kShots[] = {
    {0.20f, 0.30f, 0.50f}, {0.36f, 0.26f, 0.14f}, {0.14f, 0.34f, 0.24f},
    {0.40f, 0.18f, 0.28f}, {0.24f, 0.28f, 0.46f}, {0.30f, 0.32f, 0.38f},
};
constexpr float kMinShotSeconds = 0.8f, kMaxShotSeconds = 2.6f;
constexpr float kCutSeconds = 0.25f;  // how fast one shot fades into the next
constexpr float kGlowGain = 2.4f;     // the glow's colour is the screen's, brighter
}  // namespace

void TvShow::Start() {
    to_ = kShots[0];
    NextShot();
}

void TvShow::NextShot() {
    from_ = shown_ = to_;
    to_ = kShots[Random::Range(0, static_cast<int>(std::size(kShots)))];
    shotSeconds_ = Random::Range(kMinShotSeconds, kMaxShotSeconds);
    elapsed_ = 0;
}

void TvShow::Update() {
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= shotSeconds_) NextShot();
    const float t = std::clamp(elapsed_ / kCutSeconds, 0.0f, 1.0f);
    shown_ = glm::mix(from_, to_, t);
    if (MeshRenderer* s = screen.get()) {
        MeshMaterial m = s->material();
        if (m.emissive != shown_) {
            m.emissive = shown_;
            m.baseColour = Vec4(shown_, 1);
            s->SetMaterial(m);
        }
    }
    if (Light* l = glow.get()) l->color = glm::min(shown_ * kGlowGain, Vec3(1));
}

}  // namespace lh
