/*
 * Moves the baby's rig between posed, carried and ragdoll by switching collider triggers, body
 * kinematics, layers and the animator together. Start gathers the colliders and bodies those
 * switches loop over, so it has to run first. State booleans go through SetBool to the animator,
 * where BabyPoser reads them to place the limbs. A lift is a routine that waits before it takes
 * hold, while a drop acts at once. Feeding and diaper changes play their effects and sound, then
 * report a deed to DeedInbox.
 */
#include "game/baby/baby_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/sound_emitter.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/deeds/deeds.h"
#include "game/sounds/sound_ids.h"

namespace lh {

namespace {
constexpr double kLiftSeconds = 0.1;  // the seated pose plays this long before the carry
constexpr float kCarryTweenSeconds = 0.15f;
constexpr float kCallMommyEarliestSeconds = 5.0f;
constexpr float kCallMommyLatestSeconds = 20.0f;
constexpr const char* kLiftStateName = "SitOnTable";
constexpr const char* kMissingStateError = "Error! The List doesn't contain this state bool name!";

void Play(const Handle<ParticleEffect>& effect) {
    if (ParticleEffect* e = effect.get()) e->Play();
}
void Stop(const Handle<ParticleEffect>& effect) {
    if (ParticleEffect* e = effect.get()) e->Stop();
}
}  // namespace

Handle<BabyController> BabyController::instance;

void BabyController::Awake() { instance = HandleTo(this); }

void BabyController::PlayVoice(std::string_view id) {
    if (BabyController* baby = instance.get())
        PlayFromObject(id, baby->gameObject());
    else
        Audio::Play(id);
}

void BabyController::Start() {
    GameObject& self = gameObject();
    animationStateMachine = self.GetComponent<Animator>();
    bodyBoxCollider = self.GetComponent<BoxCollider>();
    if (!animationStateMachine) Log::Line("BabyController on '" + self.name() + "': no Animator");
    if (!bodyBoxCollider) Log::Line("BabyController on '" + self.name() + "': no BoxCollider");
    SetBool(startingStateName, true);

    // The baby's own collider is left out, so the loops that turn limbs into triggers or solids
    // never touch the box the interaction ray hits.
    for (Collider* c : self.GetComponentsInChildren<Collider>()) {
        if (&c->gameObject() == &self) continue;
        limbColliders.push_back(c);
        c->SetMaterial(ragdollColsPhysicMat);
    }
    ragdollBodies = self.GetComponentsInChildren<Rigidbody>();
    PrepareForRagdollPicking();

    if (callsForMommy) StartCoroutine(CallMommyRoutine());
}

// Kinematic bodies stay where their transforms put them, which lets BabyPoser place the limbs
// without physics pulling them away. Parent, layers and animator keep their current settings.
void BabyController::PrepareForRagdollPicking() {
    for (Collider* c : limbColliders) c->SetTrigger(true);
    for (Rigidbody* b : ragdollBodies) {
        b->SetUseGravity(false);
        b->SetKinematic(true);
    }
}

// Posing comes before the name check, so an unknown name still freezes the rig even though its
// booleans stay as they were.
void BabyController::ActivateAState(const std::string& stateName) {
    PrepareForRagdollPicking();
    if (std::find(allAnimsBoolsNames.begin(), allAnimsBoolsNames.end(), stateName) ==
        allAnimsBoolsNames.end()) {
        Log::Line(kMissingStateError);
        return;
    }
    // Clear first, then set, since stateName is itself in the list: going from SleepOnBed to
    // watchingTV, all turn false and then watchingTV alone turns true.
    for (const std::string& name : allAnimsBoolsNames) SetBool(name, false);
    SetBool(stateName, true);
}

// Passes a handle, not a reference, because the hold point may be destroyed during the routine's
// wait.
void BabyController::PickupTheBaby(GameObject& parent) {
    StartCoroutine(PickUpRoutine(parent.handle()));
}

// Seats the baby, waits 0.1 s, then hands it to the hold point. isPicked turns true only after
// that wait, and the slide into the arms takes another 0.15 s, about 0.25 s in total.
Routine BabyController::PickUpRoutine(Handle<GameObject> parent) {
    PrepareForRagdollPicking();
    // BabyPoser skips a disabled animator, so without this a baby lifted after a drop would not be
    // seated. SitOnTable is first in kBabyStateNames, so it wins even while SleepOnBed, say, is
    // still true.
    if (animationStateMachine) animationStateMachine->SetEnabled(true);
    SetBool(kLiftStateName, true);
    co_await WaitForSeconds(kLiftSeconds);

    if (bodyBoxCollider) bodyBoxCollider->SetEnabled(false);
    // No wait separates this from disabling the animator, so BabyPoser gets no frame in which to
    // apply another state that is still true.
    SetBool(kLiftStateName, false);
    // The seated pose stays frozen while carried.
    if (animationStateMachine) animationStateMachine->SetEnabled(false);
    isPicked = true;
    GameObject& self = gameObject();
    self.SetLayer(afterPickUpLayer);
    if (GameObject* holdPoint = parent.get()) {
        // Parenting comes before the tweens, whose targets are local to the hold point. If that
        // point is gone, only this block is skipped: the baby still counts as picked and its limbs
        // still loosen.
        self.SetParent(holdPoint, true);
        Tweens::MoveLocal(self, carryLocalPosition, kCarryTweenSeconds);
        Tweens::RotateLocal(self, carryLocalEuler, kCarryTweenSeconds);
    } else {
        Log::Line("BabyController on '" + self.name() + "': the hold point is gone");
    }
    LoosenCarriedLimbs();
    PlayFromObject(sounds::kPickingItem, gameObject());
}

// Bodies outside pickedRagdollRigidbodies stay kinematic from the start of the lift, so they
// follow the hold point while the listed ones swing.
void BabyController::LoosenCarriedLimbs() {
    for (Collider* c : limbColliders) {
        c->SetTrigger(false);
        c->gameObject().SetLayer(afterPickUpLayer);
    }
    for (const Handle<Rigidbody>& body : pickedRagdollRigidbodies) {
        if (Rigidbody* b = body.get()) {
            b->SetUseGravity(true);
            b->SetKinematic(false);
        }
    }
}

// Frees every body, not just the picked ones. The animator isn't touched: after a lift it is still
// off, so BabyPoser leaves the falling limbs to physics.
void BabyController::DropTheBaby() {
    isPicked = false;
    if (bodyBoxCollider) bodyBoxCollider->SetEnabled(true);
    for (Collider* c : limbColliders) {
        c->SetTrigger(false);
        c->gameObject().SetLayer(interactLayer);
    }
    for (Rigidbody* b : ragdollBodies) {
        b->SetUseGravity(true);
        b->SetKinematic(false);
    }
    GameObject& self = gameObject();
    self.SetLayer(interactLayer);
    self.SetParent(nullptr, true);
}

void BabyController::FeedTheBabyWithMilk(GameObject* bottle) {
    Play(eatingFoodParticlesSystem);
    if (bottle)
        Destroy(*bottle);
    else
        Log::Line("BabyController on '" + gameObject().name() + "': fed without a bottle");
    FartAfterEating();
}

// The deed goes last, since its taker runs inside Report and may load another scene.
void BabyController::FartAfterEating() {
    Play(fartParticlesSystem);
    PlayFromObject(sounds::kFartAfterEat, gameObject());
    DeedInbox::Report(gameObject(), Deed::FedBaby);
}

void BabyController::ChangeTheBabyDiapers(GameObject* diaper) {
    Stop(fartParticlesSystem);
    Play(changingDiaperParticlesSystem);
    if (diaper)
        Destroy(*diaper);
    else
        Log::Line("BabyController on '" + gameObject().name() + "': changed without a diaper");
    PlayFromObject(sounds::kPickingItem, gameObject());
    DeedInbox::Report(gameObject(), Deed::ChangedDiaper);
}

void BabyController::MakeTheBabyFart(bool state) {
    if (state)
        Play(fartParticlesSystem);
    else
        Stop(fartParticlesSystem);
}

void BabyController::PlayHealingParticles() { Play(babyHealingParticlesSystem); }

void BabyController::ChangeBabyGirlTexture(int lookIndex) {
    const std::string* material = nullptr;
    switch (lookIndex) {
        case 0: material = &normalCuteTexture; break;
        case 1: material = &normalAngryTexture; break;
        case 2: material = &scaryMaskedTexture; break;
        // Returns before look_, mask or material is written, so the three stay in step.
        default: return;
    }
    look_ = lookIndex;
    if (GameObject* mask = faceMaskObject.get()) mask->SetActive(lookIndex == 2);
    if (SkinnedBodyMesh* mesh = babyMeshRenderer.get()) mesh->material = *material;
}

// There is no loop: one random wait between 5 and 20 s, then a single call.
Routine BabyController::CallMommyRoutine() {
    co_await WaitForSeconds(Random::Range(kCallMommyEarliestSeconds, kCallMommyLatestSeconds));
    PlayFromObject(sounds::kBabyCallMommy, gameObject());
}

void BabyController::SetBool(const std::string& name, bool value) {
    if (animationStateMachine) animationStateMachine->SetBool(name, value);
}

// Without an animator, states is written as an empty object and animatorEnabled as false.
void BabyController::DumpTo(nlohmann::json& rec) const {
    nlohmann::json states = nlohmann::json::object();
    if (animationStateMachine)
        for (const std::string& name : allAnimsBoolsNames)
            states[name] = animationStateMachine->GetBool(name);
    rec["baby"] = {{"isPicked", isPicked},
                   {"look", look_},
                   {"animatorEnabled", animationStateMachine && animationStateMachine->enabled()},
                   {"states", states}};
}

}  // namespace lh
