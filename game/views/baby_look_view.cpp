/*
 * Paints the skin, onesie and cheek renderers with the colours that belong to the body mesh's
 * material id. Update compares that id with the one last applied and repaints only on a change.
 * FindBabyLook reports an unknown id as null, and Update then falls back to the first table entry.
 */
#include "game/views/baby_look_view.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/baby/skinned_body_mesh.h"

namespace lh {

namespace {

// The three looks the game switches between (BabyController::ChangeBabyGirlTexture).
const BabyLookColours kLooks[] = {
    {"BabyCute", {1.00f, 0.80f, 0.68f}, {0.97f, 0.70f, 0.80f}, {1.00f, 0.60f, 0.62f}},
    {"BabyAngry", {0.95f, 0.52f, 0.44f}, {0.62f, 0.26f, 0.36f}, {0.88f, 0.22f, 0.20f}},
    {"BabyScaryMasked", {0.58f, 0.66f, 0.52f}, {0.15f, 0.13f, 0.17f}, {0.48f, 0.55f, 0.42f}},
};

void Recolour(const std::vector<Handle<MeshRenderer>>& parts, const Vec3& colour) {
    for (const Handle<MeshRenderer>& h : parts) {
        MeshRenderer* r = h.get();
        if (!r) continue;
        // Work on a copy of the material so that everything but the base colour survives.
        MeshMaterial m = r->material();
        m.baseColour = Vec4(colour, 1.0f);
        r->SetMaterial(m);
    }
}

}  // namespace

const BabyLookColours* FindBabyLook(const std::string& material) {
    for (const BabyLookColours& look : kLooks)
        if (material == look.material) return &look;
    return nullptr;
}

void BabyLookView::Update() {
    const SkinnedBodyMesh* mesh = body.get();
    const std::string& material = mesh ? mesh->material : shown_;
    if (applied_ && material == shown_) return;
    // Remember the id before the lookup: an unknown one is then logged once, not on every frame.
    shown_ = material;
    applied_ = true;
    const BabyLookColours* look = FindBabyLook(material);
    if (!look) {
        Log::Line("BabyLookView on \"" + gameObject().name() + "\": unknown body material \"" +
                  material + "\"; showing the cute look");
        look = &kLooks[0];
    }
    Recolour(skinParts, look->skin);
    Recolour(onesieParts, look->onesie);
    Recolour(cheekParts, look->cheeks);
}

}  // namespace lh
