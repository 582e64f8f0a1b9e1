#pragma once
// Turns the world into the renderer's FrameData: the main camera, every lit Light, every enabled
// MeshRenderer on an active object (static ones merged, see static_batcher.h) and every active
// ParticleSystem's billboards. With a VisibilityCells component in the world, meshes in rooms
// the camera cannot see are left out. It works without GL, so headless runs and tests can inspect the
// frame; GPU meshes and textures are made lazily, on first draw, only while a Renderer is set.
//
// How the app drives it, once per frame after World::Frame, with the GL context current:
//
//   RenderSystem& rs = world.GetOrAddSystem<RenderSystem>();
//   rs.SetRenderer(&renderer);               // once, after Renderer::Init succeeded
//   ...
//   frame.ui.clear();                        // BuildFrame leaves the UI list to the UI code
//   /* fill frame.ui */
//   int w, h; window.DrawableSize(&w, &h);
//   rs.BuildFrame(world, frame, w, h);
//   renderer.Render(frame);
//   window.Swap();
//
// Headless: skip SetRenderer; BuildFrame still fills the frame (mesh ids stay kNoMesh).
// Shutdown: call rs.SetRenderer(nullptr) before Renderer::Shutdown (which frees the GPU objects
// this system made), or ReleaseGpu() first to free them earlier.
// The frame points at particle buffers owned by ParticleSystems: render it in the same frame it
// was built, before the world runs another frame or destroys objects.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/baked_lighting.h"
#include "engine/render/frame_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batcher.h"
#include "engine/render/visibility_cells.h"

namespace lh {

class Renderer;

// What the last BuildFrame collected.
struct RenderSystemStats {
    int items = 0;  // draw items written (dynamic renderers + static batches)
    int dynamicItems = 0;
    int staticRenderers = 0;  // static renderers merged into batches
    int staticBatches = 0;
    int lights = 0;
    int particleSystems = 0;  // systems with billboards this frame
    int culledItems = 0;      // items and batches left out: their rooms are out of sight
    int cellsSeen = 0;        // cells seen from the camera (0 without VisibilityCells)
};

class RenderSystem : public WorldSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The renderer GPU resources go to; null (the default) for headless. Changing it forgets
    // every GPU id made for the previous one (they belong to that renderer).
    void SetRenderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }
    // Scale of the 3D pass (fraction of the window's pixels per side, 0.25..1), kept across
    // renderers; 0 or less lets the renderer choose (see Renderer::SetRenderScale). Headless
    // runs keep the value and draw nothing.
    void SetRenderScale(float scale);
    float requestedRenderScale() const { return renderScale_; }
    // Destroys the meshes and textures this system made (GL context current); they are made
    // again on the next draw.
    void ReleaseGpu();

    // Clears and refills frame.items, lights and particles and sets frame.camera and
    // clearColour; ui, ambient and fog are left as they are. width/height are the drawable's
    // pixels (for the aspect of viewProjection). No heap allocation once the scene is steady.
    void BuildFrame(World& world, FrameData& frame, int width, int height);

    // The draw items of every enabled MeshRenderer on `root` and its active children (static ones
    // too, as their own unmerged meshes) and the billboards of their ParticleSystems: what the
    // coverage pass measures for one object. Appends; needs a renderer for GPU meshes.
    void CollectObject(const GameObject& root, std::vector<DrawItem>& items,
                       std::vector<const ParticleDraw*>& particles);

    // Draws `root` and its children with a rim of `rim` (squared colour, added where their
    // surfaces turn from the eye) from the next frame on; null or a zero rim: none.
    void SetHighlight(GameObject* root, Vec3 rim);
    const GameObject* highlighted() const { return highlight_.get(); }
    const Vec3& highlightRim() const { return highlightRim_; }

    // Whether the last frame found an enabled camera (without one the frame keeps its camera).
    bool hasCamera() const { return hasCamera_; }
    // Projection * view of the last frame's camera (world to GL clip space).
    const glm::mat4& viewProjection() const { return viewProjection_; }
    const RenderSystemStats& stats() const { return stats_; }
    // Times the static set changed, and batches merged again because of it (over the run).
    int staticRebuildCount() const { return batcher_.rebuildCount(); }
    int staticMergeCount() const { return batcher_.mergeCount(); }

private:
    struct GpuMesh {
        std::weak_ptr<const MeshData> source;
        MeshId id = kNoMesh;
    };
    MeshId GpuMeshFor(const std::shared_ptr<const MeshData>& mesh);
    // Baked light: the lightmap textures of `asset` (made once per asset), the frame's channel
    // weights and the probe light of the moving items. See baked_lighting.h.
    void ApplyBakedLight(const BakedLighting* baked, const VisibilityCells* cells,
                         FrameData& frame, std::size_t dynamicItems);
    void ForgetLightmapTextures();
    bool Highlighted(const GameObject& object) const;
    TextureId TextureFor(const MeshMaterial& material);
    Material ToMaterial(const MeshMaterial& m, bool vertexColours);
    void EmitStaticBatches(FrameData& frame, VisibilityCells::Mask seen);

    Renderer* renderer_ = nullptr;
    float renderScale_ = 0.0f;  // <= 0: automatic
    std::unordered_map<const MeshData*, GpuMesh> meshes_;
    std::unordered_map<std::string, TextureId> textures_;  // by path; failed loads stay kNoTexture
    StaticBatcher batcher_;
    // Baked channels: what their lamps weigh now (sum of intensity x colour weight) and give
    // (squared colour x intensity), and the glow each channel's looks take (1: as baked).
    std::array<float, kBakedChannels> channelWeight_{};
    std::array<Vec3, kBakedChannels> channelLight_{};
    std::array<float, kBakedChannels> channelPeak_{};
    std::array<float, kBakedChannels> glow_{};
    std::vector<int> lightChannels_;  // channel of each light of the frame, in order
    std::weak_ptr<const LightmapAsset> texturesAsset_;  // the asset the textures were made from
    TextureId lightmapTexture_ = kNoTexture;
    Handle<GameObject> highlight_;
    Vec3 highlightRim_{0.0f};
    std::vector<MeshId> freedMeshes_;
    bool hasCamera_ = false;
    bool warnedNoCamera_ = false;
    glm::mat4 viewProjection_{1.0f};
    VisibilityCells::CellRects cellRects_{};
    VisibilityCells::CellSights cellSights_{};
    RenderSystemStats stats_;
};

}  // namespace lh
