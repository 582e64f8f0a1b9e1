#pragma once
// Bakes static MeshRenderers into merged meshes: one per material, world cell and set of rooms
// reached into (with VisibilityCells), so the house's many boxes become a few draw calls, light
// culling stays local to each cell and a batch is drawn only where its rooms show. The batches are
// rebuilt only when the collected set differs from the last build (a renderer added, removed,
// disabled, re-materialled or moved), and then only the batches whose members changed are
// merged again, so switching one lamp shade does not re-merge the whole house.
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/frame_data.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/visibility_cells.h"

namespace lh {

// One member as collected: which renderer, and the stamps that say it is unchanged.
struct StaticEntry {
    const MeshRenderer* renderer;
    unsigned long version;
    unsigned long pose;
    bool operator==(const StaticEntry&) const = default;
};

struct StaticBatch {
    // Merged, world space, colours baked per vertex; let go once uploaded (the GPU holds it and
    // the members can be merged again).
    std::shared_ptr<const MeshData> mesh;
    bool lightmapped = false;  // the merged mesh has lightmap UVs
    MeshMaterial material;                 // shared look; baseColour is white (baked)
    glm::ivec3 cell{0};                    // merge cell of the members' centres
    Vec3 boundsMin{0.0f}, boundsMax{0.0f};  // world box of the merged mesh
    Vec3 boundsCentre{0.0f};
    float boundsRadius = 0.0f;
    // Cells the members reach into when the scene has VisibilityCells (0: none; always drawn).
    VisibilityCells::Mask cells = 0;
    MeshId gpuMesh = kNoMesh;  // set by RenderSystem when uploaded
    std::vector<StaticEntry> members;
};

class StaticBatcher {
public:
    // A static renderer can be merged when it is opaque and has a mesh.
    static bool CanMerge(const MeshRenderer& r);

    // Forgets every batch, so the next frame merges its members again (after their GPU meshes
    // were lost, since the merged meshes are let go once uploaded).
    void Reset() {
        batches_.clear();
        built_.clear();
        builtCells_ = nullptr;
        builtCellsVersion_ = 0;
    }
    // Starts this frame's collection; keeps capacity.
    void Begin() { current_.clear(); }
    void Add(const MeshRenderer& r);
    // The scene's cells (null for none): each batch records the cells its members reach
    // into, so a batch wholly in rooms out of sight is left out.
    void SetCells(const VisibilityCells* cells);
    // True when the collected set (or the cells) is not what the batches were built from.
    bool Changed() const {
        return current_ != built_ || cells_ != builtCells_ || cellsVersion_ != builtCellsVersion_;
    }
    // Rebuilds the batches from the collected set. Batches whose members are unchanged are
    // kept with their GPU mesh; the GPU meshes of the dropped ones are appended to `freed` for
    // the caller to destroy.
    void Rebuild(std::vector<MeshId>* freed);

    std::vector<StaticBatch>& batches() { return batches_; }
    const std::vector<StaticBatch>& batches() const { return batches_; }
    int rebuildCount() const { return rebuilds_; }
    // Batches merged again (new or changed) over all rebuilds.
    int mergeCount() const { return merges_; }

private:
    std::vector<StaticEntry> current_;
    std::vector<StaticEntry> built_;
    std::vector<StaticBatch> batches_;
    const VisibilityCells* cells_ = nullptr;
    const VisibilityCells* builtCells_ = nullptr;
    unsigned long cellsVersion_ = 0, builtCellsVersion_ = 0;
    int rebuilds_ = 0;
    int merges_ = 0;
};

}  // namespace lh
