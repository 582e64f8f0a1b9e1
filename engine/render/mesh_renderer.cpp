#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include <map>
#include <tuple>

#include "engine/render/mesh_gen.h"

namespace lh {
namespace {

// Stamps are unique across all renderers, so a new renderer at a freed address never looks
// like the old one to the static batch cache.
unsigned long gNextVersion = 1;

MeshData Generate(MeshShape shape, Vec3 s) {
    const int slices = mesh_gen::SlicesForDiameter(s.x);
    switch (shape) {
        case MeshShape::kBox: return mesh_gen::Box(s);
        case MeshShape::kSphere:
            return mesh_gen::Sphere(s.x * 0.5f, slices, std::max(slices * 2 / 3, 4));
        case MeshShape::kCapsule:
            return mesh_gen::Capsule(s.x * 0.5f, s.y, slices, std::max(slices / 4, 2));
        case MeshShape::kCylinder: return mesh_gen::Cylinder(s.x * 0.5f, s.y, slices);
        case MeshShape::kPlane: return mesh_gen::Plane(s.x, s.z);
        case MeshShape::kQuad: return mesh_gen::Quad(s.x, s.y);
        case MeshShape::kRoundedBox:
            return mesh_gen::RoundedBox(
                s, std::min(kRoundedBoxRadius * std::min({s.x, s.y, s.z}), kRoundedBoxMaxRadius),
                kRoundedBoxSteps);
    }
    return mesh_gen::Box(s);
}

}  // namespace

std::shared_ptr<const MeshData> ShapeMesh(MeshShape shape, Vec3 size) {
    // Weak entries: a shape nobody draws any more is freed. Main thread only, like all
    // component code.
    using Key = std::tuple<int, float, float, float>;
    static std::map<Key, std::weak_ptr<const MeshData>> cache;
    const Key key{static_cast<int>(shape), size.x, size.y, size.z};
    auto& slot = cache[key];
    if (auto live = slot.lock()) return live;
    auto made = std::make_shared<const MeshData>(Generate(shape, size));
    slot = made;
    return made;
}

MeshRenderer::MeshRenderer() { SetShape(MeshShape::kBox); }

void MeshRenderer::SetShape(MeshShape shape, Vec3 size) { SetMesh(ShapeMesh(shape, size)); }

void MeshRenderer::SetMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    bounds_ = mesh_ ? mesh_gen::Bounds(*mesh_) : MeshBounds{};
    Touch();
}

void MeshRenderer::SetMaterial(const MeshMaterial& material) {
    material_ = material;
    Touch();
}

void MeshRenderer::SetStatic(bool isStatic) {
    if (static_ == isStatic) return;
    static_ = isStatic;
    Touch();
}

void MeshRenderer::Touch() { version_ = gNextVersion++; }

}  // namespace lh
