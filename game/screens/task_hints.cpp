/*
 * Picks one object to glow for the first highlighted checklist task, afresh each frame. Start
 * fills in targets known only by name. Update then chooses the hint, may swap in the baby, and
 * passes the renderer the rim colour.
 */
#include "game/screens/task_hints.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "game/baby/baby_controller.h"
#include "game/story/checklist.h"
#include "game/settings/game_settings.h"

namespace lh {

namespace {

constexpr Vec3 kRimColour{1.0f, 0.72f, 0.32f};
constexpr float kPulseSeconds = 1.6f;
constexpr float kRimLow = 3.0f, kRimHigh = 7.0f;  // of the colour, through the pulse

// A missing baby counts as carried, so Update never dereferences an empty handle.
bool carried(const Handle<BabyController>& baby) {
    const BabyController* b = baby.get();
    return !b || b->isPicked;
}

}  // namespace

Vec3 TaskHintRim(float seconds) {
    // Starts at the dim end: 0 s gives a factor of 3, 0.4 s gives 5, 0.8 s the peak of 7.
    const float wave = 0.5f - 0.5f * std::cos(6.2831853f * seconds / kPulseSeconds);
    return kRimColour * kRimColour * (kRimLow + (kRimHigh - kRimLow) * wave);
}

void TaskHints::Start() {
    for (Hint& h : hints)
        if (!h.target && !h.targetName.empty())
            if (GameObject* o = gameObject().world().Find(h.targetName)) h.target = o->handle();
}

void TaskHints::Update() {
    GameObject* target = nullptr;
    if (GameSettings::Get(GameSettings::PREF_TASK_HINTS) != 0) {
        for (const Hint& h : hints) {
            const Text* task = h.task.get();
            if (!task || Checklist::StateOf(*task) != "highlighted") continue;
            GameObject* t = h.target.get();
            if (t && t->activeInHierarchy()) target = t;
            // Stops even when the target is hidden, so a later highlighted task cannot take over.
            break;
        }
    }
    if (target && !carried(baby)) {
        for (const Handle<GameObject>& place : babyPlaces)
            if (place.get() == target) target = &baby->gameObject();
    }
    target_ = target ? target->handle() : Handle<GameObject>{};
    // shown_ still holds the last frame's object here; compare before it is overwritten.
    if (target != shown_.get()) phase_ = 0;
    phase_ += Time::unscaledDeltaTime();
    shown_ = target ? target->handle() : Handle<GameObject>{};
    RenderSystem& rs = gameObject().world().GetOrAddSystem<RenderSystem>();
    rs.SetHighlight(target, target ? TaskHintRim(phase_) : Vec3(0.0f));
}

}  // namespace lh
