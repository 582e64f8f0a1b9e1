#pragma once
// Tweens: move or turn an object, zoom a camera or fade a light over a duration of game time,
// with an optional completion callback. A tween ends silently with its target (the callback runs
// only when the tween finishes). Rotations always take the shortest way. The runner ticks after
// routines each frame.
#include <functional>
#include <memory>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/light.h"
#include "engine/core/world.h"

namespace lh {

enum class Ease { Linear, InOutQuad, OutQuad, InQuad, OutCubic, InOutSine };
float ApplyEase(Ease ease, float t);

struct TweenData;

// The builder a tween call hands back: set the ease and completion callback on it.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<TweenData> d) : data_(std::move(d)) {}
    TweenRef& OnComplete(std::function<void()> fn);
    TweenRef& SetEase(Ease ease);
    bool isPlaying() const;

private:
    std::shared_ptr<TweenData> data_;
};

namespace Tweens {
TweenRef Move(GameObject& target, const Vec3& to, float seconds);
TweenRef MoveLocal(GameObject& target, const Vec3& to, float seconds);
TweenRef Rotate(GameObject& target, const Quat& to, float seconds);
TweenRef Rotate(GameObject& target, const Vec3& eulerTo, float seconds);
TweenRef RotateLocal(GameObject& target, const Quat& to, float seconds);
TweenRef RotateLocal(GameObject& target, const Vec3& eulerTo, float seconds);
TweenRef FieldOfView(Camera& camera, float to, float seconds);
TweenRef Intensity(Light& light, float to, float seconds);
// Stops every tween running on `target` where it is now; their completion callbacks do not run.
// For a motion that must not go on once its reason has gone (an item let go of mid-tween, a
// door swing replaced by the opposite one).
void Stop(GameObject& target);
// Running tweens in the current world (benchmarks, tests).
size_t RunningCount();
}  // namespace Tweens

class TweenRunner : public WorldSystem {
public:
    void Add(std::shared_ptr<TweenData> t) { tweens_.push_back(std::move(t)); }
    void OnLateTick(World&, float dt) override;
    void StopAllOn(const GameObject& target);
    size_t count() const { return tweens_.size(); }

private:
    std::vector<std::shared_ptr<TweenData>> tweens_;
};

}  // namespace lh
