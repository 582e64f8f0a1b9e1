#include "game/household/held_item.h"

#include "engine/audio/sound_emitter.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/sounds/sound_ids.h"

namespace lh::HeldItem {

namespace {
constexpr float kHoldTweenSeconds = 0.15f;
}  // namespace

void AttachToHand(GameObject& item, GameObject& holdPoint, bool& isPicked, int carriedLayer,
                  Rigidbody* body, const Vec3& holdLocalPosition, const Vec3& holdLocalEuler) {
    item.SetParent(&holdPoint, true);
    isPicked = true;
    item.SetLayer(carriedLayer);
    if (body) body->SetKinematic(true);
    TweenToHoldPose(item, holdLocalPosition, holdLocalEuler);
    PlayFromObject(sounds::kPickingItem, item);
}

void TweenToHoldPose(GameObject& item, const Vec3& holdLocalPosition, const Vec3& holdLocalEuler) {
    Tweens::MoveLocal(item, holdLocalPosition, kHoldTweenSeconds);
    Tweens::RotateLocal(item, holdLocalEuler, kHoldTweenSeconds);
}

void Drop(GameObject& item, int interactLayer, Rigidbody* body) {
    // Let go of, the item falls: hold-pose tweens still running would pull it back towards
    // the hand, and once a contact has unparented it, to the hold pose taken as a world pose.
    Tweens::Stop(item);
    item.SetLayer(interactLayer);
    if (body) body->SetKinematic(false);
}

void FreeOnContact(GameObject& item, bool isPicked, const Rigidbody* body) {
    if (isPicked || !body || body->isKinematic()) return;
    if (item.parent()) item.SetParent(nullptr, true);
}

}  // namespace lh::HeldItem
