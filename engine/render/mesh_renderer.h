#pragma once
// Draws a mesh at its GameObject's world transform (localToWorld). The mesh is a generated shape
// or a caller's MeshData; GPU copies are made by RenderSystem on first draw, only when a
// Renderer is attached, so headless runs never touch GL.
//
// A static renderer (SetStatic(true)) promises its object will not move: RenderSystem bakes all
// static renderers that share a material into a few merged meshes, rebuilt only when the set of
// static renderers (or one of their materials, meshes or poses) changes.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/frame_data.h"
#include "engine/render/mesh_data.h"

namespace lh {

// kRoundedBox: a box with soft edges, rounded to kRoundedBoxRadius of its smallest side (at
// most kRoundedBoxMaxRadius): furniture and appliances.
enum class MeshShape : std::uint8_t {
    kBox,
    kSphere,
    kCapsule,
    kCylinder,
    kPlane,
    kQuad,
    kRoundedBox
};
inline constexpr float kRoundedBoxRadius = 0.3f;      // of the smallest side
inline constexpr float kRoundedBoxMaxRadius = 0.06f;  // metres
inline constexpr int kRoundedBoxSteps =
    1;  // a chamfer: 108 triangles a box, for the frame's budget

// What a MeshRenderer looks like; the renderer's Material is made from it each frame.
struct MeshMaterial {
    Vec4 baseColour{1.0f};  // RGBA; alpha < 1 draws blended (and is never merged)
    Vec3 emissive{0.0f};
    // A texture the caller already made with the Renderer; wins over texturePath.
    TextureId texture = kNoTexture;
    // A PNG loaded once on first draw when a Renderer exists; a bad file logs and draws untextured.
    std::string texturePath;
    bool unlit = false;
    // A baked light group (Light::channel) this look glows with: its emissive, or an unlit
    // look's colour, follows the group's lamps, so a shade goes dark with its switch. 0: as set.
    int glowChannel = 0;
    float specular = 0.25f;
    float shininess = 24.0f;

    bool operator==(const MeshMaterial&) const = default;
};

class MeshRenderer : public Component {
public:
    MeshRenderer();

    // A generated shape. `size` is the full extent of its box: box size; sphere diameter size.x;
    // capsule and cylinder diameter size.x, height size.y; plane size.x by size.z (facing +Y);
    // quad size.x by size.y (facing -Z). Identical shapes share one mesh.
    void SetShape(MeshShape shape, Vec3 size = Vec3(1.0f));
    // A mesh made in code; null or empty draws nothing.
    void SetMesh(std::shared_ptr<const MeshData> mesh);
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    // Local-space bounds of the mesh (a zero box without one).
    const MeshBounds& localBounds() const { return bounds_; }

    // Replaces the material; the next frame built draws with it.
    void SetMaterial(const MeshMaterial& material);
    const MeshMaterial& material() const { return material_; }

    // Static renderers are merged with others of the same material (see the file comment).
    void SetStatic(bool isStatic);
    bool isStatic() const { return static_; }

    // Stamp that changes with every mesh, material or static change (batch cache key).
    unsigned long version() const { return version_; }

private:
    void Touch();

    std::shared_ptr<const MeshData> mesh_;
    MeshBounds bounds_;
    MeshMaterial material_;
    bool static_ = false;
    unsigned long version_ = 0;
};

// The shared mesh of a generated shape (made once per shape and size while anyone holds it).
std::shared_ptr<const MeshData> ShapeMesh(MeshShape shape, Vec3 size);

}  // namespace lh
