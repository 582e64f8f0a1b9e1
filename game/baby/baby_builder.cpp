#include "engine/audio/sound_emitter.h"
#include "game/baby/baby_builder.h"

#include <vector>

#include "engine/core/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/ragdoll_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/baby/baby_controller.h"
#include "game/baby/baby_poser.h"
#include "game/baby/particle_effect.h"
#include "game/baby/skinned_body_mesh.h"

namespace lh {

namespace {

// Torso: the box the interaction ray hits, from the seat up (its centre comes with the pose).
// Metres, kilograms.
constexpr Vec3 kTorsoBoxSize{0.22f, 0.26f, 0.14f};
constexpr float kTorsoMass = 2.0f;
constexpr float kLimbFriction = 0.8f;
constexpr float kLimbBounciness = 0.05f;
// Joint limits, degrees: how far a loose limb may swing and twist.
constexpr float kNeckSwing = 30.0f;
constexpr float kShoulderSwing = 80.0f;
constexpr float kHipSwing = 80.0f;
constexpr float kLimbTwist = 20.0f;
constexpr float kElbowKneeBend = 110.0f;  // each way around the hinge axis (local X)
constexpr Vec3 kHingeAxis{1, 0, 0};

enum class Shape { Sphere, Capsule };

struct LimbDef {
    int parent;  // index into the table, -1 for the torso
    Shape shape;
    float radius;
    float height;  // capsule length along the limb's Y axis, caps included
    float mass;
    Vec3 anchor;  // the joint, in the limb's own space
    bool hinge;   // elbows and knees bend around one axis; the rest swing in a cone
    float swing;  // cone joints only, degrees
    bool hangsWhenCarried;
};

// The limbs in kBabyLimbNames order (Head, UpperArm.L, LowerArm.L, UpperArm.R, LowerArm.R,
// UpperLeg.L, LowerLeg.L, UpperLeg.R, LowerLeg.R); where they sit is the pose table's
// (baby_poser.cpp). The baby is built seated: arms at its sides, legs forward. Limbs sit
// outside the torso box so a full ragdoll does not start in contact with itself. Carried, the
// legs dangle but the arms keep the seated pose: held up by the view beside walls and door
// frames, loose arms caught on them and stayed raised, looking torn off past the baby's head.
const LimbDef kLimbs[] = {
    {-1, Shape::Sphere, 0.08f, 0, 0.9f, {0, -0.09f, 0}, false, kNeckSwing, false},
    {-1, Shape::Capsule, 0.03f, 0.12f, 0.25f, {0, 0.07f, 0}, false, kShoulderSwing, false},
    {1, Shape::Capsule, 0.028f, 0.11f, 0.2f, {0, 0.06f, 0}, true, 0, false},
    {-1, Shape::Capsule, 0.03f, 0.12f, 0.25f, {0, 0.07f, 0}, false, kShoulderSwing, false},
    {3, Shape::Capsule, 0.028f, 0.11f, 0.2f, {0, 0.06f, 0}, true, 0, false},
    {-1, Shape::Capsule, 0.035f, 0.14f, 0.35f, {0, -0.075f, 0}, false, kHipSwing, true},
    {5, Shape::Capsule, 0.03f, 0.13f, 0.25f, {0, -0.07f, 0}, true, 0, true},
    {-1, Shape::Capsule, 0.035f, 0.14f, 0.35f, {0, -0.075f, 0}, false, kHipSwing, true},
    {7, Shape::Capsule, 0.03f, 0.13f, 0.25f, {0, -0.07f, 0}, true, 0, true},
};

ParticleEffect& AddEffect(World& world, GameObject& root, const char* name, const char* preset,
                          bool looping, const Vec3& at) {
    GameObject& o = world.CreateObject(name, &root);
    o.SetLocalPosition(at);
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.preset = preset;
    fx.looping = looping;
    return fx;
}

}  // namespace

GameObject& BuildBaby(World& world, const BabyBuildSettings& s) {
    GameObject& root = world.CreateObject(s.name, s.parent);
    root.SetPositionAndRotation(s.position, QuatFromEuler({0, s.yawDegrees, 0}));
    root.SetLayer(s.layer);

    static_assert(std::size(kLimbs) == kBabyLimbCount);
    const BabyPose& seated = *FindBabyPose("SitOnTable");
    Animator& animator = root.AddComponent<Animator>();
    for (const char* state : kBabyStateNames) animator.AddParameter(state, false);
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.SetCenter(seated.torsoCenter);
    box.SetSize(kTorsoBoxSize);
    Rigidbody& torso = root.AddComponent<Rigidbody>();
    torso.SetMass(kTorsoMass);

    std::vector<GameObject*> limbs;
    std::vector<Rigidbody*> bodies;
    std::vector<Handle<Rigidbody>> hanging;
    for (int i = 0; i < kBabyLimbCount; ++i) {
        const LimbDef& def = kLimbs[i];
        GameObject& parent = def.parent < 0 ? root : *limbs[def.parent];
        Rigidbody& parentBody = def.parent < 0 ? torso : *bodies[def.parent];
        GameObject& limb = world.CreateObject(kBabyLimbNames[i], &parent);
        limb.SetLocalPosition(LimbLocalPosition(seated.limbs[i], def.anchor));
        limb.SetLocalEulerAngles(seated.limbs[i].euler);
        limb.SetLayer(s.layer);
        if (def.shape == Shape::Sphere) {
            limb.AddComponent<SphereCollider>().SetRadius(def.radius);
        } else {
            auto& capsule = limb.AddComponent<CapsuleCollider>();
            capsule.SetRadius(def.radius);
            capsule.SetHeight(def.height);
        }
        Rigidbody& body = limb.AddComponent<Rigidbody>();
        body.SetMass(def.mass);
        auto& joint = limb.AddComponent<RagdollJoint>();
        joint.SetConnectedBody(&parentBody);
        joint.SetAnchor(def.anchor);
        if (def.hinge) {
            joint.SetKind(RagdollJoint::Kind::Hinge);
            joint.SetAxis(kHingeAxis);
            joint.SetHingeLimits(-kElbowKneeBend, kElbowKneeBend);
        } else {
            joint.SetConeLimits(def.swing, kLimbTwist);
        }
        limbs.push_back(&limb);
        bodies.push_back(&body);
        if (def.hangsWhenCarried) hanging.push_back(HandleOf(&body));
    }

    GameObject& mesh = world.CreateObject("BodyMesh", &root);
    mesh.SetLocalPosition(seated.torsoCenter);
    SkinnedBodyMesh& skin = mesh.AddComponent<SkinnedBodyMesh>();
    skin.material = "BabyCute";
    GameObject& mask = world.CreateObject("FaceMask", limbs[0]);
    mask.SetLocalPosition({0, 0, 0.07f});
    mask.SetActive(false);

    auto& eating = AddEffect(world, root, "EatingFoodVFX", "Sparkles", false, {0, 0.33f, 0.1f});
    auto& fart = AddEffect(world, root, "FartVFX", "Puff", true, {0, 0.02f, -0.1f});
    auto& diaper = AddEffect(world, root, "ChangingDiaperVFX", "Sparkles", false, {0, 0.05f, 0});
    auto& healing = AddEffect(world, root, "HealingVFX", "Glow", false, {0, 0.2f, 0});

    root.AddComponent<SoundEmitter>();  // the baby's voice and what it does
    root.AddComponentWith<BabyController>([&](BabyController& baby) {
        baby.babyMeshRenderer = HandleOf(&skin);
        baby.faceMaskObject = mask.handle();
        baby.ragdollColsPhysicMat.friction = kLimbFriction;
        baby.ragdollColsPhysicMat.bounciness = kLimbBounciness;
        baby.afterPickUpLayer = s.afterPickUpLayer;
        baby.interactLayer = s.interactLayer;
        baby.startingStateName = s.startingStateName;
        baby.callsForMommy = s.callsForMommy;
        baby.allAnimsBoolsNames.assign(std::begin(kBabyStateNames), std::end(kBabyStateNames));
        baby.normalCuteTexture = "BabyCute";
        baby.normalAngryTexture = "BabyAngry";
        baby.scaryMaskedTexture = "BabyScaryMasked";
        baby.pickedRagdollRigidbodies = hanging;
        baby.eatingFoodParticlesSystem = HandleOf(&eating);
        baby.fartParticlesSystem = HandleOf(&fart);
        baby.changingDiaperParticlesSystem = HandleOf(&diaper);
        baby.babyHealingParticlesSystem = HandleOf(&healing);
    });
    root.AddComponent<BabyPoser>();
    return root;
}

}  // namespace lh
