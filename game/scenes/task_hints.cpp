/*
 * Keeps one soft particle glow on the object that the first highlighted checklist line needs. Each
 * Update takes the same path: choose a target from the hints, swap it for the baby if it is one of
 * the baby's places and the baby is not carried, store it in target_, measure what it draws, then
 * move the glow there. shown_ and shownRadius_ hold what the glow was last built for, so it
 * restarts only for another object or a real change of size.
 */
#include "game/scenes/task_hints.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/baby/baby_controller.h"
#include "game/levels/checklist.h"
#include "game/settings/game_settings.h"

namespace lh {

namespace {

constexpr float kMinRadius = 0.12f;   // metres: a bottle still gets a pulse the eye finds
constexpr float kMaxRadius = 0.9f;    // a sofa does not light the room
constexpr float kRadiusStep = 0.05f;  // the glow is rebuilt only when the size really changes

// World-space centre and radius of everything the object draws.
bool DrawnBounds(const GameObject& o, Vec3* centre, float* radius) {
    // Starts inside out, so the first corner replaces both ends.
    Vec3 lo(1e9f), hi(-1e9f);
    bool any = false;
    for (const MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh()) continue;
        const MeshBounds& b = r->localBounds();
        const Mat4 m = r->gameObject().localToWorld();
        // The bits of i choose min or max per axis: i = 5 (binary 101) is max x, min y, max z. All
        // eight corners are needed because a rotation can make a different one the outermost.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                              (i & 4) ? b.max.z : b.min.z);
            const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        any = true;
    }
    if (!any) return false;
    *centre = (lo + hi) * 0.5f;
    *radius = glm::length(hi - lo) * 0.5f;
    return true;
}

bool carried(const Handle<BabyController>& baby) {
    // A missing baby counts as carried, so Update reaches through the handle only when it
    // resolves.
    const BabyController* b = baby.get();
    return !b || b->isPicked;
}

}  // namespace

ParticleSettings TaskHintGlowSettings(float radius) {
    ParticleSettings s = ParticleSim::GlowPreset();
    s.rate = 1.2f;
    s.maxParticles = 3;
    s.lifetime = 1.8f;
    s.startSize = radius * 1.4f;
    s.endSize = radius * 2.8f;
    s.colours = {{{0.0f, {1.0f, 0.86f, 0.55f, 0.0f}},
                  {0.35f, {1.0f, 0.86f, 0.55f, 0.32f}},
                  {1.0f, {1.0f, 0.72f, 0.35f, 0.0f}}}};
    s.colourKeyCount = 3;
    return s;
}

void TaskHints::Update() {
    GameObject* target = nullptr;
    if (GameSettings::Get(GameSettings::PREF_TASK_HINTS) != 0) {
        for (const Hint& h : hints) {
            const Text* task = h.task.get();
            if (!task || Checklist::StateOf(*task) != "highlighted") continue;
            GameObject* t = h.target.get();
            if (t && t->activeInHierarchy()) target = t;
            // Stops at the first highlighted line even when its object is hidden; the glow then
            // waits and does not jump to a later task.
            break;
        }
    }
    if (target && !carried(baby)) {
        for (const Handle<GameObject>& place : babyPlaces)
            if (place.get() == target) target = &baby->gameObject();
    }
    target_ = target ? target->handle() : Handle<GameObject>{};
    ParticleSystem* fx = glow.get();
    if (!fx) return;
    Vec3 centre(0);
    float radius = 0;
    if (target && !DrawnBounds(*target, &centre, &radius)) target = nullptr;
    if (!target) {
        if (shown_.get()) fx->Stop(true);
        shown_ = {};
        return;
    }
    radius = std::clamp(radius, kMinRadius, kMaxRadius);
    fx->gameObject().SetPosition(centre);
    // Built at radius 0.40, the glow stays as it is at 0.44 and is rebuilt at 0.46. The position
    // above is set every frame regardless.
    if (target != shown_.get() || std::abs(radius - shownRadius_) > kRadiusStep) {
        fx->SetSettings(TaskHintGlowSettings(radius));
        fx->Play();
        shown_ = target->handle();
        shownRadius_ = radius;
    }
}

}  // namespace lh
