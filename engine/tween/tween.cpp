/*
 * Animates objects, cameras and lights by stepping shared TweenData records once a frame. A call
 * such as Move reads the start value at once, fills a record and passes it to Start, which gives
 * it to the world's TweenRunner and hands back a TweenRef to the same record, so ease and callback
 * can be set after the tween is queued. OnLateTick advances and applies the records; completion,
 * Stop or the owner's death only sets `finished`, and the end of the tick removes them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace lh {

enum class TweenKind { Position, LocalPosition, Rotation, LocalRotation, Fov, Intensity };

struct TweenData {
    // Picks the from/to pair in use: V for positions, Q for rotations, F for field of view and
    // intensity.
    TweenKind kind;
    Handle<GameObject> owner;        // the target's object: the tween ends with it
    Component* component = nullptr;  // camera or light
    Vec3 fromV{0}, toV{0};
    Quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
    float fromF = 0, toF = 0;
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    bool finished = false;
    std::function<void()> onComplete;
};

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // Two parabolas that meet at the middle: t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75
        // gives 1 - 0.25 / 2 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutSine: return -(std::cos(3.14159265f * t) - 1) / 2;
    }
    return t;
}

// Replaces an earlier callback. Set on a tween that has already finished it never runs; on an
// empty ref nothing happens.
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (data_) data_->onComplete = std::move(fn);
    return *this;
}

TweenRef& TweenRef::SetEase(Ease ease) {
    if (data_) data_->ease = ease;
    return *this;
}

bool TweenRef::isPlaying() const { return data_ && !data_->finished && data_->owner.alive(); }

namespace {

void Apply(TweenData& t, float k) {
    GameObject* o = t.owner.get();
    if (!o) return;
    switch (t.kind) {
        case TweenKind::Position: o->SetPosition(glm::mix(t.fromV, t.toV, k)); break;
        case TweenKind::LocalPosition: o->SetLocalPosition(glm::mix(t.fromV, t.toV, k)); break;
        case TweenKind::Rotation: o->SetRotation(SlerpShortest(t.fromQ, t.toQ, k)); break;
        case TweenKind::LocalRotation: o->SetLocalRotation(SlerpShortest(t.fromQ, t.toQ, k)); break;
        case TweenKind::Fov:
            static_cast<Camera*>(t.component)->fieldOfView = t.fromF + (t.toF - t.fromF) * k;
            break;
        case TweenKind::Intensity:
            static_cast<Light*>(t.component)->intensity = t.fromF + (t.toF - t.fromF) * k;
            break;
    }
}

TweenRef Start(GameObject& owner, std::shared_ptr<TweenData> d, float seconds) {
    d->owner = owner.handle();
    // A negative time becomes 0, which OnLateTick treats as complete on the tween's first tick, so
    // the jump to the end does not happen inside this call.
    d->duration = std::max(0.0f, seconds);
    owner.world().GetOrAddSystem<TweenRunner>().Add(d);
    return TweenRef(std::move(d));
}

std::shared_ptr<TweenData> Make(TweenKind kind) {
    auto d = std::make_shared<TweenData>();
    d->kind = kind;
    return d;
}

}  // namespace

void TweenRunner::OnLateTick(World&, float dt) {
    // Callbacks may start new tweens; those tick from the next frame on.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the pointer, not a reference: a callback that starts a tween can make the
        // vector reallocate.
        auto t = tweens_[i];
        if (t->finished || !t->owner.alive()) {
            t->finished = true;
            continue;
        }
        t->elapsed += dt;
        // Zero duration skips the division. Otherwise 0.3 s into a 0.5 s tween gives 0.6, before
        // easing.
        const float k = t->duration <= 0 ? 1.0f : std::min(1.0f, t->elapsed / t->duration);
        if (k >= 1.0f) {
            Apply(*t, 1.0f);  // exact end value
            t->finished = true;
            if (t->onComplete) {
                // Moved out first: if the callback stops this same target, StopAllOn clears
                // `onComplete` without destroying the function being run.
                auto cb = std::move(t->onComplete);
                cb();
            }
        } else {
            Apply(*t, ApplyEase(t->ease, k));
        }
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenData>& t) { return t->finished; });
}

void TweenRunner::StopAllOn(const GameObject& target) {
    // Marked, not erased: the runner may be ticking when a callback stops a tween.
    for (auto& t : tweens_)
        if (t->owner.get() == &target) {
            t->finished = true;
            t->onComplete = nullptr;
        }
}

namespace Tweens {

TweenRef Move(GameObject& target, const Vec3& to, float seconds) {
    auto d = Make(TweenKind::Position);
    // Two moves on one target both run, and the later one wins each frame because it is applied
    // last.
    d->fromV = target.position();
    d->toV = to;
    return Start(target, d, seconds);
}

TweenRef MoveLocal(GameObject& target, const Vec3& to, float seconds) {
    auto d = Make(TweenKind::LocalPosition);
    d->fromV = target.localPosition();
    d->toV = to;
    return Start(target, d, seconds);
}

TweenRef Rotate(GameObject& target, const Quat& to, float seconds) {
    auto d = Make(TweenKind::Rotation);
    d->fromQ = target.rotation();
    d->toQ = glm::normalize(to);
    return Start(target, d, seconds);
}

TweenRef Rotate(GameObject& target, const Vec3& eulerTo, float seconds) {
    return Rotate(target, QuatFromEuler(eulerTo), seconds);
}

TweenRef RotateLocal(GameObject& target, const Quat& to, float seconds) {
    auto d = Make(TweenKind::LocalRotation);
    d->fromQ = target.localRotation();
    d->toQ = glm::normalize(to);
    return Start(target, d, seconds);
}

TweenRef RotateLocal(GameObject& target, const Vec3& eulerTo, float seconds) {
    return RotateLocal(target, QuatFromEuler(eulerTo), seconds);
}

TweenRef FieldOfView(Camera& camera, float to, float seconds) {
    auto d = Make(TweenKind::Fov);
    d->component = &camera;
    d->fromF = camera.fieldOfView;
    d->toF = to;
    return Start(camera.gameObject(), d, seconds);
}

TweenRef Intensity(Light& light, float to, float seconds) {
    auto d = Make(TweenKind::Intensity);
    d->component = &light;
    d->fromF = light.intensity;
    d->toF = to;
    return Start(light.gameObject(), d, seconds);
}

// Looks the runner up without creating it: no runner means no tween to stop.
void Stop(GameObject& target) {
    if (auto* r = target.world().GetSystem<TweenRunner>()) r->StopAllOn(target);
}

size_t RunningCount() {
    auto* r = World::current().GetSystem<TweenRunner>();
    // Includes tweens marked finished by Stop until the runner's next tick erases them.
    return r ? r->count() : 0;
}

}  // namespace Tweens
}  // namespace lh
