#include "engine/render/static_batcher.h"

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/render/mesh_gen.h"

namespace lh {
namespace {

// Merge cell edge: keeps each batch to the lamps near it.
constexpr float kStaticCellMetres = 10.0f;

// Everything but the base colour (baked per vertex) decides which batch a renderer joins: its
// merge cell, the rooms it reaches into (so a batch is drawn exactly where its rooms are seen)
// and its look.
struct BatchKey {
    glm::ivec3 cell;
    VisibilityCells::Mask rooms;
    const MeshMaterial* look;

    auto Tie() const {
        const MeshMaterial& m = *look;
        return std::make_tuple(cell.x, cell.y, cell.z, rooms, m.texture, std::cref(m.texturePath),
                               m.unlit, m.emissive.x, m.emissive.y, m.emissive.z, m.specular,
                               m.shininess, m.glowChannel);
    }
    bool operator<(const BatchKey& o) const { return Tie() < o.Tie(); }
};

// World box of a renderer's mesh.
void WorldBox(const MeshRenderer& r, const Mat4& model, Vec3* min, Vec3* max) {
    const MeshBounds& b = r.localBounds();
    *min = Vec3(std::numeric_limits<float>::max());
    *max = Vec3(std::numeric_limits<float>::lowest());
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner((k & 1) ? b.max.x : b.min.x, (k & 2) ? b.max.y : b.min.y,
                          (k & 4) ? b.max.z : b.min.z);
        const Vec3 w = Vec3(model * Vec4(corner, 1.0f));
        *min = glm::min(*min, w);
        *max = glm::max(*max, w);
    }
}

}  // namespace

void StaticBatcher::SetCells(const VisibilityCells* cells) {
    cells_ = cells;
    cellsVersion_ = cells ? cells->version() : 0;
}

void StaticBatcher::Add(const MeshRenderer& r) {
    current_.push_back({&r, r.version(), r.gameObject().poseVersion()});
}

bool StaticBatcher::CanMerge(const MeshRenderer& r) {
    return r.mesh() && !r.mesh()->indices.empty() && r.material().baseColour.a >= 1.0f;
}

void StaticBatcher::Rebuild(std::vector<MeshId>* freed) {
    ++rebuilds_;
    built_ = current_;
    builtCells_ = cells_;
    builtCellsVersion_ = cellsVersion_;

    // Members batch by merge cell (so each batch keeps to its lamps), by the rooms they reach
    // into, and by look.
    std::map<BatchKey, std::vector<StaticEntry>> groups;
    for (const StaticEntry& e : built_) {
        const MeshRenderer& r = *e.renderer;
        const Mat4 model = r.gameObject().localToWorld();
        const Vec3 centre = Vec3(model * Vec4(r.localBounds().centre(), 1.0f));
        const glm::ivec3 cell(glm::floor(centre / kStaticCellMetres));
        VisibilityCells::Mask rooms = 0;
        if (cells_) {
            Vec3 lo, hi;
            WorldBox(r, model, &lo, &hi);
            rooms = cells_->Touching(lo, hi);
        }
        groups[BatchKey{cell, rooms, &r.material()}].push_back(e);
    }
    std::map<BatchKey, StaticBatch*> previous;
    for (StaticBatch& b : batches_) previous[BatchKey{b.cell, b.cells, &b.material}] = &b;

    std::vector<StaticBatch> next;
    next.reserve(groups.size());
    std::vector<mesh_gen::MergePart> parts;
    for (auto& [key, members] : groups) {
        auto old = previous.find(key);
        if (old != previous.end() && old->second->members == members) {
            next.push_back(std::move(*old->second));
            previous.erase(old);
            continue;
        }
        parts.clear();
        for (const StaticEntry& e : members)
            parts.push_back({e.renderer->mesh().get(), e.renderer->gameObject().localToWorld(),
                             e.renderer->material().baseColour});
        StaticBatch b;
        b.mesh = std::make_shared<const MeshData>(mesh_gen::Merge(parts));
        b.lightmapped = !b.mesh->uv2.empty();
        b.material = *key.look;
        b.material.baseColour = Vec4(1.0f);
        b.cell = key.cell;
        b.cells = key.rooms;
        const MeshBounds bounds = mesh_gen::Bounds(*b.mesh);
        b.boundsMin = bounds.min;
        b.boundsMax = bounds.max;
        b.boundsCentre = bounds.centre();
        b.boundsRadius = bounds.radius();
        b.members = std::move(members);
        next.push_back(std::move(b));
        ++merges_;
    }
    // Batches left in `previous` were not reused (moved-from ones were erased above).
    for (auto& [key, batch] : previous)
        if (freed && batch->gpuMesh != kNoMesh) freed->push_back(batch->gpuMesh);
    batches_ = std::move(next);
}

}  // namespace lh
