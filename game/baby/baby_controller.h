#pragma once
// The baby: keeps it in one animation state at a time, lifts it into the player's arms, lets it
// fall as a ragdoll, receives feeding and the diaper change, switches its look and effects, and
// in levels one and two calls for its mother once after the scene starts.
//
// Rig modes: posed (limb colliders are triggers, every body kinematic without gravity, the
// animator holds the pose), carried (limb colliders solid, pickedRagdollRigidbodies hang
// loose, animator off) and dropped (everything dynamic: a full ragdoll).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/physics/physics_types.h"
#include "game/baby/particle_effect.h"
#include "game/baby/skinned_body_mesh.h"
#include "game/layers.h"

namespace lh {

class Rigidbody;
class Collider;
class BoxCollider;

class BabyController : public Component {
public:
    bool isPicked = false;  // true while the baby is carried
    Handle<SkinnedBodyMesh> babyMeshRenderer;
    Handle<GameObject> faceMaskObject;  // worn in the scary look only
    PhysicMaterial ragdollColsPhysicMat;
    int afterPickUpLayer = kOutOfReachLayer;  // layer of the baby and its limbs while carried
    int interactLayer = kOutOfReachLayer;     // layer of the baby and its limbs after a drop
    std::string startingStateName = "SitOnTable";
    bool callsForMommy = true;  // calls out for mommy now and then (not on the last night)
    std::vector<std::string> allAnimsBoolsNames;
    std::string normalCuteTexture;                            // body material of look 0
    std::string normalAngryTexture;                           // look 1
    std::string scaryMaskedTexture;                           // look 2
    std::vector<Handle<Rigidbody>> pickedRagdollRigidbodies;  // hang loose while carried
    Handle<ParticleEffect> eatingFoodParticlesSystem;
    Handle<ParticleEffect> fartParticlesSystem;
    Handle<ParticleEffect> changingDiaperParticlesSystem;
    Handle<ParticleEffect> babyHealingParticlesSystem;
    Vec3 carryLocalPosition{0.0f, -0.285f, 0.115f};
    Vec3 carryLocalEuler{-5.0f, 180.0f, 0.0f};
    // Gathered when the scene starts.
    Animator* animationStateMachine = nullptr;
    std::vector<Rigidbody*> ragdollBodies;   // the baby's own body included
    std::vector<Collider*> limbColliders;    // every collider not on the baby's own object
    BoxCollider* bodyBoxCollider = nullptr;  // what the interaction ray hits

    // The current look (0 cute, 1 angry, 2 scary with the mask); the renderer reads it.
    int look() const { return look_; }

    // Write-only: sets isPicked.
    void IS_PICKED(bool picked) { isPicked = picked; }

    // The scene's baby (the newest to wake); its sounds come from where it is.
    static Handle<BabyController> instance;
    // Plays `id` from the scene's baby, wherever it is and while it moves; with no baby, with
    // no place.
    static void PlayVoice(std::string_view id);

    void Awake() override;
    void Start() override;

    // Poses the rig, then leaves exactly the named boolean true; a name missing from
    // allAnimsBoolsNames logs an error and changes no boolean. Does not enable the animator.
    void ActivateAState(const std::string& stateName);
    // Posed mode: limb colliders become triggers, every body kinematic without gravity.
    void PrepareForRagdollPicking();
    // Starts the lift to `parent` (the view's baby hold point); it completes 0.1 s later.
    void PickupTheBaby(GameObject& parent);
    // Lets the baby fall as a ragdoll where it is.
    void DropTheBaby();
    // Feeds the baby; the bottle object is destroyed.
    void FeedTheBabyWithMilk(GameObject* bottle);
    // Changes the diaper; the diaper object is destroyed.
    void ChangeTheBabyDiapers(GameObject* diaper);
    void MakeTheBabyFart(bool state);
    void PlayHealingParticles();
    // Looks 0, 1, 2; any other index changes nothing.
    void ChangeBabyGirlTexture(int lookIndex);

    void DumpTo(nlohmann::json& rec) const override;

private:
    Routine PickUpRoutine(Handle<GameObject> parent);
    Routine CallMommyRoutine();
    void LoosenCarriedLimbs();
    void FartAfterEating();
    void SetBool(const std::string& name, bool value);

    int look_ = 0;
};

}  // namespace lh
