#include "engine/render/static_batcher.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/render/mesh_gen.h"

namespace lh {
namespace {

constexpr float kStaticCellMetres = 4.0f;  // merge cell edge; about one room of the house

struct BatchKey {
    glm::ivec3 cell;
    const MeshMaterial* look;  // representative; compared by value below

    auto Tie() const {
        const MeshMaterial& m = *look;
        return std::make_tuple(cell.x, cell.y, cell.z, m.texture, std::cref(m.texturePath), m.unlit,
                               m.emissive.x, m.emissive.y, m.emissive.z, m.specular, m.shininess);
    }
    bool operator<(const BatchKey& o) const { return Tie() < o.Tie(); }
};

}  // namespace

void StaticBatcher::Add(const MeshRenderer& r) {
    current_.push_back({&r, r.version(), r.gameObject().poseVersion()});
}

bool StaticBatcher::CanMerge(const MeshRenderer& r) {
    return r.mesh() && !r.mesh()->indices.empty() && r.material().baseColour.a >= 1.0f;
}

void StaticBatcher::Rebuild() {
    ++rebuilds_;
    built_ = current_;
    batches_.clear();
    std::map<BatchKey, std::vector<mesh_gen::MergePart>> groups;
    for (const Entry& e : built_) {
        const MeshRenderer& r = *e.renderer;
        const Mat4 model = r.gameObject().localToWorld();
        const Vec3 centre = Vec3(model * Vec4(r.localBounds().centre(), 1.0f));
        const glm::ivec3 cell(glm::floor(centre / kStaticCellMetres));
        groups[BatchKey{cell, &r.material()}].push_back(
            {r.mesh().get(), model, r.material().baseColour});
    }
    batches_.reserve(groups.size());
    for (const auto& [key, parts] : groups) {
        StaticBatch b;
        b.mesh = std::make_shared<const MeshData>(mesh_gen::Merge(parts));
        b.material = *key.look;
        b.material.baseColour = Vec4(1.0f);
        const MeshBounds bounds = mesh_gen::Bounds(*b.mesh);
        b.boundsCentre = bounds.centre();
        b.boundsRadius = bounds.radius();
        b.members = static_cast<int>(parts.size());
        batches_.push_back(std::move(b));
    }
}

}  // namespace lh
