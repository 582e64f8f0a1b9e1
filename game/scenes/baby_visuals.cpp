#include "game/scenes/baby_visuals.h"

#include <algorithm>
#include <memory>

#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/core/log.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_renderer.h"
#include "game/baby/particle_effect.h"
#include "game/baby/skinned_body_mesh.h"
#include "game/house/merge_parts.h"
#include "game/views/baby_look_view.h"
#include "game/views/particle_effect_view.h"

namespace lh {

namespace {

// Colours that do not change with the look.
constexpr Vec3 kDiaperColour{0.97f, 0.96f, 0.92f};
constexpr Vec3 kHairColour{0.46f, 0.29f, 0.15f};
constexpr Vec3 kEyeColour{0.06f, 0.05f, 0.08f};
constexpr Vec3 kEyeShineColour{1.0f, 1.0f, 1.0f};
constexpr Vec3 kMouthColour{0.72f, 0.32f, 0.38f};
constexpr Vec3 kMaskColour{0.90f, 0.89f, 0.82f};
constexpr Vec3 kMaskHoleColour{0.02f, 0.02f, 0.02f};
constexpr Vec3 kMaskEyeColour{0.95f, 0.12f, 0.06f};   // eye holes glowing like embers
constexpr Vec3 kMaskMarkColour{0.55f, 0.05f, 0.06f};  // painted tear streaks and lips
// While the mask is on, a cold light in front of the face shows it (and the baby) in the dark;
// it rides on FaceMask, so it is off whenever the mask is.
constexpr Vec3 kMaskLightColour{0.75f, 0.95f, 0.85f};
constexpr float kMaskLightIntensity = 1.4f;
constexpr float kMaskLightRange = 1.8f;      // metres
constexpr Vec3 kMaskLightAt{0, 0.1f, 0.4f};  // in front of the face, FaceMask space
// Surface shine: skin and cloth are soft, the mask is glazed.
constexpr float kSkinSpecular = 0.12f;
constexpr float kClothSpecular = 0.04f;
constexpr float kMaskSpecular = 0.45f;

enum class Tint {
    Skin,
    Onesie,
    Cheeks,
    Diaper,
    Hair,
    Eye,
    EyeShine,
    Mouth,
    Mask,
    MaskHole,
    MaskEye,
    MaskMark
};
enum class Form { Ellipsoid, Capsule, Box };

struct Part {
    const char* on;    // the baby's object the part rides on
    const char* name;  // a child object for the part, or null to draw on `on` itself
    Form form;
    Vec3 size;      // metres: full extents; capsules diameter by length
    Vec3 position;  // in `on`'s space
    Tint tint;
};

// Sizes follow the rig's colliders (baby_builder.cpp), a little fuller so no box edge shows.
const Part kParts[] = {
    // Torso in its onesie, with the diaper's bulge at the bottom.
    {"BodyMesh", nullptr, Form::Ellipsoid, {0.24f, 0.29f, 0.17f}, {0, 0, 0}, Tint::Onesie},
    // Wide enough that the sleeves' tops sink into it in the seated and the lying pose.
    {"BodyMesh",
     "Shoulders",
     Form::Ellipsoid,
     {0.32f, 0.10f, 0.14f},
     {0, 0.09f, 0},
     Tint::Onesie},
    {"BodyMesh", "Diaper", Form::Ellipsoid, {0.25f, 0.11f, 0.18f}, {0, -0.085f, 0}, Tint::Diaper},
    // Head and face (the face looks along +Z).
    {"Head", nullptr, Form::Ellipsoid, {0.16f, 0.16f, 0.16f}, {0, 0, 0}, Tint::Skin},
    // The neck reaches from under the chin into the shoulders, over the neck joint.
    {"Head", "Neck", Form::Ellipsoid, {0.085f, 0.08f, 0.085f}, {0, -0.08f, -0.005f}, Tint::Skin},
    {"Head", "Ear.L", Form::Ellipsoid, {0.02f, 0.034f, 0.026f}, {-0.079f, 0, 0}, Tint::Skin},
    {"Head", "Ear.R", Form::Ellipsoid, {0.02f, 0.034f, 0.026f}, {0.079f, 0, 0}, Tint::Skin},
    {"Head", "HairTuft", Form::Ellipsoid, {0.05f, 0.03f, 0.045f}, {0, 0.077f, 0.005f}, Tint::Hair},
    {"Head",
     "HairCurl",
     Form::Ellipsoid,
     {0.022f, 0.022f, 0.022f},
     {0.01f, 0.093f, 0.026f},
     Tint::Hair},
    {"Head",
     "Eye.L",
     Form::Ellipsoid,
     {0.022f, 0.024f, 0.016f},
     {-0.03f, 0.012f, 0.072f},
     Tint::Eye},
    {"Head",
     "Eye.R",
     Form::Ellipsoid,
     {0.022f, 0.024f, 0.016f},
     {0.03f, 0.012f, 0.072f},
     Tint::Eye},
    {"Head",
     "EyeShine.L",
     Form::Ellipsoid,
     {0.007f, 0.007f, 0.007f},
     {-0.026f, 0.018f, 0.08f},
     Tint::EyeShine},
    {"Head",
     "EyeShine.R",
     Form::Ellipsoid,
     {0.007f, 0.007f, 0.007f},
     {0.034f, 0.018f, 0.08f},
     Tint::EyeShine},
    {"Head",
     "Cheek.L",
     Form::Ellipsoid,
     {0.026f, 0.02f, 0.01f},
     {-0.048f, -0.02f, 0.062f},
     Tint::Cheeks},
    {"Head",
     "Cheek.R",
     Form::Ellipsoid,
     {0.026f, 0.02f, 0.01f},
     {0.048f, -0.02f, 0.062f},
     Tint::Cheeks},
    {"Head", "Nose", Form::Ellipsoid, {0.016f, 0.014f, 0.014f}, {0, -0.008f, 0.078f}, Tint::Skin},
    {"Head", "Mouth", Form::Ellipsoid, {0.022f, 0.01f, 0.01f}, {0, -0.035f, 0.072f}, Tint::Mouth},
    // The scary look's mask: pale, with dark eye holes and a slit (FaceMask sits on the face).
    // The shell, its painted tears and lips are one mesh (merged below); the eye holes glow.
    {"FaceMask", "MaskShell", Form::Ellipsoid, {0.125f, 0.145f, 0.05f}, {0, 0, 0}, Tint::Mask},
    {"FaceMask",
     "EyeHole.L",
     Form::Ellipsoid,
     {0.032f, 0.024f, 0.012f},
     {-0.03f, 0.015f, 0.02f},
     Tint::MaskEye},
    {"FaceMask",
     "EyeHole.R",
     Form::Ellipsoid,
     {0.032f, 0.024f, 0.012f},
     {0.03f, 0.015f, 0.02f},
     Tint::MaskEye},
    {"FaceMask",
     "MouthSlit",
     Form::Box,
     {0.045f, 0.007f, 0.01f},
     {0, -0.038f, 0.019f},
     Tint::MaskHole},
    {"FaceMask",
     "Tear.L",
     Form::Box,
     {0.006f, 0.04f, 0.006f},
     {-0.032f, -0.018f, 0.021f},
     Tint::MaskMark},
    {"FaceMask",
     "Tear.R",
     Form::Box,
     {0.006f, 0.04f, 0.006f},
     {0.032f, -0.018f, 0.021f},
     Tint::MaskMark},
    {"FaceMask",
     "Lips",
     Form::Ellipsoid,
     {0.06f, 0.018f, 0.008f},
     {0, -0.038f, 0.017f},
     Tint::MaskMark},
    // Sleeves and bare forearms with little hands; legs in the onesie with bare feet. Each limb
    // is drawn a little longer than its collider, past both joints, so upper and lower limbs
    // overlap at elbows and knees and the rounded ends never show a gap between them.
    {"UpperArm.L", nullptr, Form::Capsule, {0.062f, 0.16f, 0}, {0, 0, 0}, Tint::Onesie},
    {"UpperArm.R", nullptr, Form::Capsule, {0.062f, 0.16f, 0}, {0, 0, 0}, Tint::Onesie},
    {"LowerArm.L", nullptr, Form::Capsule, {0.056f, 0.14f, 0}, {0, 0, 0}, Tint::Skin},
    {"LowerArm.R", nullptr, Form::Capsule, {0.056f, 0.14f, 0}, {0, 0, 0}, Tint::Skin},
    {"LowerArm.L",
     "Hand",
     Form::Ellipsoid,
     {0.05f, 0.052f, 0.05f},
     {0, -0.062f, 0.004f},
     Tint::Skin},
    {"LowerArm.R",
     "Hand",
     Form::Ellipsoid,
     {0.05f, 0.052f, 0.05f},
     {0, -0.062f, 0.004f},
     Tint::Skin},
    {"UpperLeg.L", nullptr, Form::Capsule, {0.072f, 0.17f, 0}, {0, 0, 0}, Tint::Onesie},
    {"UpperLeg.R", nullptr, Form::Capsule, {0.072f, 0.17f, 0}, {0, 0, 0}, Tint::Onesie},
    {"LowerLeg.L", nullptr, Form::Capsule, {0.062f, 0.16f, 0}, {0, 0, 0}, Tint::Onesie},
    {"LowerLeg.R", nullptr, Form::Capsule, {0.062f, 0.16f, 0}, {0, 0, 0}, Tint::Onesie},
    // Toes point along the shin's -Z: up when the baby sits with its legs out.
    {"LowerLeg.L",
     "Foot",
     Form::Ellipsoid,
     {0.052f, 0.045f, 0.075f},
     {0, 0.072f, -0.012f},
     Tint::Skin},
    {"LowerLeg.R",
     "Foot",
     Form::Ellipsoid,
     {0.052f, 0.045f, 0.075f},
     {0, 0.072f, -0.012f},
     Tint::Skin},
};

// A sphere stretched to `size`: soft round baby shapes from one generated mesh.
// A unit sphere stretched to `size`, with as many slices as its widest side needs (the baby's
// many small parts would otherwise cost more triangles than the room around it).
std::shared_ptr<const MeshData> Ellipsoid(const Vec3& size) {
    const int slices = mesh_gen::SlicesForDiameter(std::max({size.x, size.y, size.z}));
    const MeshData unit = mesh_gen::Sphere(0.5f, slices, std::max(slices * 2 / 3, 4));
    const mesh_gen::MergePart part{&unit, glm::scale(Mat4(1.0f), size), Vec4(1.0f)};
    return std::make_shared<const MeshData>(mesh_gen::Merge({&part, 1}));
}

MeshMaterial FixedMaterial(Tint tint) {
    MeshMaterial m;
    m.specular = kSkinSpecular;
    switch (tint) {
        case Tint::Diaper:
            m.baseColour = Vec4(kDiaperColour, 1);
            m.specular = kClothSpecular;
            break;
        case Tint::Hair: m.baseColour = Vec4(kHairColour, 1); break;
        case Tint::Eye:
            m.baseColour = Vec4(kEyeColour, 1);
            m.specular = kMaskSpecular;
            break;
        case Tint::EyeShine:
            m.baseColour = Vec4(kEyeShineColour, 1);
            m.unlit = true;
            break;
        case Tint::Mouth: m.baseColour = Vec4(kMouthColour, 1); break;
        case Tint::Mask:
            m.baseColour = Vec4(kMaskColour, 1);
            m.specular = kMaskSpecular;
            break;
        case Tint::MaskHole:
            m.baseColour = Vec4(kMaskHoleColour, 1);
            m.unlit = true;
            break;
        case Tint::MaskEye:
            m.baseColour = Vec4(kMaskEyeColour, 1);
            m.unlit = true;
            break;
        case Tint::MaskMark:
            m.baseColour = Vec4(kMaskMarkColour, 1);
            m.specular = kMaskSpecular;
            break;
        case Tint::Onesie: m.specular = kClothSpecular; break;
        case Tint::Skin:
        case Tint::Cheeks: break;  // BabyLookView colours them
    }
    return m;
}

}  // namespace

void AddBabyVisuals(World& world, GameObject& root) {
    std::vector<Handle<MeshRenderer>> skin, onesie, cheeks;
    for (const Part& part : kParts) {
        GameObject* on = root.FindChild(part.on);
        if (!on) {
            Log::Line("AddBabyVisuals: \"" + root.name() + "\" has no \"" + part.on +
                      "\"; its part is left out");
            continue;
        }
        GameObject* o = on;
        if (part.name) {
            o = &world.CreateObject(part.name, on);
            o->SetLocalPosition(part.position);
        }
        MeshRenderer& r = o->AddComponent<MeshRenderer>();
        switch (part.form) {
            case Form::Ellipsoid: r.SetMesh(Ellipsoid(part.size)); break;
            case Form::Capsule: r.SetShape(MeshShape::kCapsule, part.size); break;
            case Form::Box: r.SetShape(MeshShape::kBox, part.size); break;
        }
        r.SetMaterial(FixedMaterial(part.tint));
        if (part.tint == Tint::Skin) skin.push_back(HandleOf(&r));
        if (part.tint == Tint::Onesie) onesie.push_back(HandleOf(&r));
        if (part.tint == Tint::Cheeks) cheeks.push_back(HandleOf(&r));
    }
    if (GameObject* mask = root.FindChild("FaceMask")) {
        MergeMeshParts(*mask);
        GameObject& glow = world.CreateObject("MaskLight", mask);
        glow.SetLocalPosition(kMaskLightAt);
        glow.AddComponentWith<Light>([](Light& l) {
            l.color = kMaskLightColour;
            l.intensity = kMaskLightIntensity;
            l.range = kMaskLightRange;
        });
    }
    GameObject* bodyMesh = root.FindChild("BodyMesh");
    root.AddComponentWith<BabyLookView>([&](BabyLookView& view) {
        if (bodyMesh) view.body = HandleOf(bodyMesh->GetComponent<SkinnedBodyMesh>());
        view.skinParts = std::move(skin);
        view.onesieParts = std::move(onesie);
        view.cheekParts = std::move(cheeks);
    });
    for (ParticleEffect* fx : root.GetComponentsInChildren<ParticleEffect>(true))
        AddParticleView(fx->gameObject());
}

}  // namespace lh
