/*
 * Projects the centres of the watched objects' colliders onto the canvas, tests them against the
 * panel's rect and moves the panel's alpha one step per frame. Start has to find the panel first,
 * because Update does nothing without the fade stored there. While the panel is hidden nothing is
 * tested and the alpha heads back to 1.
 */
#include "game/screens/checklist_step_aside.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fade.h"
#include "engine/ui/ui_rect.h"
#include "game/screens/task_hints.h"

namespace lh {

void ChecklistStepAside::Start() {
    if (GameObject* p = panel.get()) {
        // An existing fade is reused, so the panel does not end up with two.
        auto* f = p->GetComponent<UiFade>();
        fade_ = HandleOf(f ? f : &p->AddComponent<UiFade>());
    }
}

bool ChecklistStepAside::UnderPanel(const GameObject& o) const {
    const Camera* cam = view.get();
    const Canvas* c = canvas.get();
    const GameObject* p = panel.get();
    const auto* rt = p ? p->GetComponent<RectTransform>() : nullptr;
    if (!cam || !c || !rt) return false;
    const UiRect rect = rt->LayoutRect();
    const Vec2 layout = c->layoutSize();
    const float tanV = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    // The field of view is vertical, so the width follows from the aspect: 60 degrees on 1280x720
    // gives tanV 0.577 and tanH 1.026.
    const float tanH = tanV * layout.x / layout.y;
    const Mat4 toView = glm::inverse(cam->gameObject().localToWorld());
    auto under = [&](const Vec3& world) {
        const Vec3 v = Vec3(toView * Vec4(world, 1));
        // Without this, a point behind the camera would be mirrored onto the screen by the
        // division by z.
        if (v.z <= cam->nearClip) return false;
        // A point straight ahead lands on the middle, (640, 360) on a 1280x720 layout. Layout y
        // grows downward, hence the minus.
        const Vec2 at{layout.x * 0.5f * (1 + v.x / (v.z * tanH)),
                      layout.y * 0.5f * (1 - v.y / (v.z * tanV))};
        return rect.Contains(at);
    };
    const auto colliders = o.GetComponentsInChildren<Collider>();
    if (colliders.empty()) return under(o.position());
    for (const Collider* col : colliders)
        if (under(Vec3(col->gameObject().localToWorld() * Vec4(col->center(), 1)))) return true;
    return false;
}

void ChecklistStepAside::Update() {
    UiFade* f = fade_.get();
    const GameObject* p = panel.get();
    if (!f || !p) return;
    covering_ = false;
    if (p->activeInHierarchy()) {
        for (const Handle<GameObject>& h : watched)
            if (const GameObject* o = h.get(); o && o->activeInHierarchy() && UnderPanel(*o))
                covering_ = true;
        if (const TaskHints* th = hints.get(); !covering_ && th)
            if (const GameObject* o = th->target(); o && o->activeInHierarchy() && UnderPanel(*o))
                covering_ = true;
    }
    const float goal = covering_ ? fadedAlpha : 1.0f;
    // Unscaled: the panel clears the view while the game is paused too.
    const float step = fadeSeconds > 0 ? Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    // Clamped at the goal so the alpha cannot overshoot. With fadeSeconds 0.2, a frame of 0.02
    // seconds moves it by 0.1; with 0 it jumps at once.
    f->alpha = goal < f->alpha ? std::max(goal, f->alpha - step) : std::min(goal, f->alpha + step);
}

}  // namespace lh
