#include "game/player/hold_clearance.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace lh {

namespace {
// Places along the path tried each frame, from rest outwards; the last is the tucked place.
constexpr int kPathSteps = 10;
constexpr float kMinLine = 1e-4f;  // metres

}  // namespace

float HoldClearance::Part::Reach(const Vec3& dir) const {
    if (round) return half.x;
    // A capsule along its Y axis: its caps' radius, and the length between their centres.
    if (capsule) return half.x + std::abs(glm::dot(dir, axes[1])) * std::max(0.0f, half.y - half.x);
    return std::abs(glm::dot(dir, axes[0])) * half.x + std::abs(glm::dot(dir, axes[1])) * half.y +
           std::abs(glm::dot(dir, axes[2])) * half.z;
}

HoldClearance::Part HoldClearance::PartOf(const Collider& c, const Mat4& toHold) {
    const Mat4 inHold = toHold * c.gameObject().localToWorld();
    Part p;
    p.at = Vec3(inHold * Vec4(c.center(), 1));
    p.axes = glm::mat3(inHold);
    for (int i = 0; i < 3; ++i) p.axes[i] = glm::normalize(p.axes[i]);
    if (const auto* s = dynamic_cast<const SphereCollider*>(&c)) {
        p.round = true;
        p.half = Vec3(s->radius());
    } else if (const auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
        p.capsule = true;
        p.half = {k->radius(), k->height() / 2, k->radius()};
    } else if (const auto* b = dynamic_cast<const BoxCollider*>(&c)) {
        p.half = b->size() / 2.0f;
    }
    return p;
}

Vec3 HoldClearance::PathAt(float t) const {
    if (!drawnInPosition) return glm::mix(restPosition, tuckedPosition, t);
    if (t < 0.5f) return glm::mix(restPosition, *drawnInPosition, t * 2);
    return glm::mix(*drawnInPosition, tuckedPosition, t * 2 - 1);
}

void HoldClearance::Start() {
    tuck_ = 0;
    gameObject().SetLocalPosition(restPosition);
}

bool HoldClearance::ClearAt(const GameObject& view, float t) const {
    const GameObject& hold = gameObject();
    const Mat4 pose = view.localToWorld() * glm::translate(Mat4(1), PathAt(t)) *
                      glm::mat4_cast(hold.localRotation());
    const Vec3 eye = view.position();
    const glm::mat3 toHold = glm::transpose(glm::mat3(pose));  // the pose has no scale
    for (const Part& part : parts_) {
        const Vec3 d = Vec3(pose * Vec4(part.at, 1)) - eye;
        const float length = glm::length(d);
        if (length < kMinLine) continue;
        const Vec3 dir = d / length;
        if (Physics::Raycast(eye, dir, length + part.Reach(toHold * dir) + probeMargin,
                             blockingLayers))
            return false;
    }
    return true;
}

void HoldClearance::Update() {
    GameObject& hold = gameObject();
    const GameObject* view = hold.parent();
    if (!view) return;
    parts_.clear();
    const Mat4 toHold = glm::inverse(hold.localToWorld());
    for (const Collider* c : hold.GetComponentsInChildren<Collider>()) {
        // A dropped item hangs here until it lands, back on its own layer: no longer carried.
        if (c->gameObject().layer() != loadLayer) continue;
        // Loose parts (the baby's dangling legs) hang below the view and swing on their own;
        // one caught on a corner must not keep the load drawn back.
        if (const auto* body = c->GetComponent<Rigidbody>(); body && !body->isKinematic()) continue;
        parts_.push_back(PartOf(*c, toHold));
    }
    // The least drawn-back place where the load is clear; tucked when none is.
    float want = 0;
    if (!parts_.empty()) {
        want = 1;
        for (int step = 0; step < kPathSteps; ++step) {
            const float t = static_cast<float>(step) / kPathSteps;
            if (ClearAt(*view, t)) {
                want = t;
                break;
            }
        }
    }
    const float rate = want > tuck_ ? tuckPerSecond : returnPerSecond;
    const float most = rate * Time::deltaTime();
    tuck_ = std::clamp(want, tuck_ - most, tuck_ + most);
    const Vec3 at = PathAt(tuck_);
    if (at != hold.localPosition()) hold.SetLocalPosition(at);
}

}  // namespace lh
