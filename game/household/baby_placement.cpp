/*
 * Moves a baby from being carried to resting on furniture: it is detached and prepared, posed,
 * sent to its rest place, then given its new layer and marked as no longer picked.
 */
#include "game/household/baby_placement.h"

#include "engine/audio/sound_emitter.h"
#include "engine/core/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween.h"
#include "game/baby/baby_controller.h"
#include "game/sounds/sound_ids.h"

namespace lh::BabyPlacement {

void Place(BabyController& baby, GameObject& furniture, const Placement& placement) {
    GameObject& body = baby.gameObject();
    // With no parent, local and world coordinates agree, so the world rest pose holds.
    body.SetParent(nullptr, true);
    baby.PrepareForRagdollPicking();
    Animator* animator = baby.animationStateMachine;
    if (animator) animator->SetEnabled(true);
    // A missing animator skips only the SetDirectly pose; ActivateAState is still called.
    if (placement.rule == PoseRule::ActivateState)
        baby.ActivateAState(placement.stateName);
    else if (animator)
        animator->SetBool(placement.stateName, true);
    Tweens::Move(body, placement.restPosition, placement.tweenSeconds);
    Tweens::Rotate(body, placement.restEuler, placement.tweenSeconds);
    body.SetLayer(placement.interactLayer);
    if (baby.bodyBoxCollider) baby.bodyBoxCollider->SetEnabled(true);
    baby.isPicked = false;
    furniture.SetLayer(placement.afterPuttingBabyLayer);
    PlayFromObject(sounds::kPickingItem, body);
}

}  // namespace lh::BabyPlacement
