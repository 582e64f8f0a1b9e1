#pragma once
// What the carryable items share: attaching to a hold point under the view and coming loose
// from it again after a drop.
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace lh {

class Rigidbody;

namespace HeldItem {

// In this order: parents `item` to `holdPoint` keeping its world pose, sets `isPicked`, moves
// the item to `carriedLayer`, makes `body` kinematic (when there is one), tweens to the hold
// pose and plays the pick-up sound. The item's report is the caller's.
void AttachToHand(GameObject& item, GameObject& holdPoint, bool& isPicked, int carriedLayer,
                  Rigidbody* body, const Vec3& holdLocalPosition, const Vec3& holdLocalEuler);
// The two hold-pose tweens alone (the diaper restarts them every physics step).
void TweenToHoldPose(GameObject& item, const Vec3& holdLocalPosition, const Vec3& holdLocalEuler);
// The drop: the hold-pose tweens stop, the item moves to `interactLayer` and falls, still a
// child of the hold point.
void Drop(GameObject& item, int interactLayer, Rigidbody* body);
// A dropped item's first contact frees it from the hand: unparented where it is, when it is
// not carried and its body is dynamic.
void FreeOnContact(GameObject& item, bool isPicked, const Rigidbody* body);

}  // namespace HeldItem
}  // namespace lh
