#include "game/house/merge_parts.h"

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_renderer.h"

namespace lh {

namespace {

// The look apart from colour, which the merged mesh carries per vertex.
bool SameLook(MeshMaterial a, MeshMaterial b) {
    a.baseColour = b.baseColour = Vec4(1);
    return a == b;
}

// A child that is only a picture: one MeshRenderer, nothing else, no children of its own.
MeshRenderer* PlainPart(GameObject& child) {
    if (!child.children().empty() || child.components().size() != 1) return nullptr;
    auto* r = dynamic_cast<MeshRenderer*>(child.components().front().get());
    if (!r || !r->enabled() || !r->mesh() || r->isStatic() || r->material().baseColour.a < 1.0f)
        return nullptr;
    if (r->material().texture != kNoTexture || !r->material().texturePath.empty()) return nullptr;
    return r;
}

}  // namespace

int MergeMeshParts(GameObject& root) {
    if (root.GetComponent<MeshRenderer>()) return 0;  // the object draws something of its own
    std::vector<MeshRenderer*> parts;
    for (GameObject* child : root.children()) {
        MeshRenderer* r = child->activeSelf() ? PlainPart(*child) : nullptr;
        if (!r) continue;
        if (!parts.empty() && !SameLook(parts.front()->material(), r->material())) continue;
        parts.push_back(r);
    }
    if (parts.size() < 2) return 0;

    const Mat4 toRoot = glm::inverse(root.localToWorld());
    std::vector<mesh_gen::MergePart> merge;
    merge.reserve(parts.size());
    for (MeshRenderer* r : parts)
        merge.push_back(
            {r->mesh().get(), toRoot * r->gameObject().localToWorld(), r->material().baseColour});
    auto mesh = std::make_shared<MeshData>(mesh_gen::Merge(merge));

    MeshMaterial look = parts.front()->material();
    look.baseColour = Vec4(1);
    auto& merged = root.AddComponent<MeshRenderer>();
    merged.SetMesh(std::move(mesh));
    merged.SetMaterial(look);
    for (MeshRenderer* r : parts) r->SetEnabled(false);
    return static_cast<int>(parts.size());
}

}  // namespace lh
