#pragma once
// Meshes generated in code: primitives centred on the origin, Y up, plus Merge, which bakes
// many transformed, coloured parts into one mesh so the static house is a handful of draws.
#include <span>

#include "engine/render/mesh_data.h"

namespace lh::mesh_gen {

// Axis-aligned box of the given full size, 24 vertices (hard edges), 12 triangles.
MeshData Box(glm::vec3 size);
// Box of the given full size with its edges and corners rounded to `radius` (clamped to just under
// half the smallest side), `bevelSteps` segments per rounded edge; 6 x (2 steps + 1)^2 x 2 triangles.
MeshData RoundedBox(glm::vec3 size, float radius, int bevelSteps = 2);
// How many slices a round shape of this diameter (metres) needs to look round from a step away:
// a door knob or an eye needs few (8), a big ball the most (24); the level's triangle budget is
// 15,000 a frame.
int SlicesForDiameter(float diameter);
// UV sphere; slices around Y (>= 3), stacks pole to pole (>= 2).
MeshData Sphere(float radius, int slices = 24, int stacks = 16);
// Capsule along Y; `height` is the full height including both caps (clamped to >= 2 radius).
MeshData Capsule(float radius, float height, int slices = 20, int capStacks = 6);
// Closed cylinder along Y of full `height`.
MeshData Cylinder(float radius, float height, int slices = 24);
// Flat plane in XZ facing +Y, `width` along X, `depth` along Z.
MeshData Plane(float width, float depth);
// Flat quad in XY facing -Z (toward a camera with identity rotation placed in front of it).
MeshData Quad(float width, float height);

// Axis-aligned bounds of the positions (zero box when empty).
MeshBounds Bounds(const MeshData& mesh);

struct MergePart {
    const MeshData* mesh = nullptr;
    glm::mat4 transform{1.0f};  // baked into positions and normals
    glm::vec4 colour{1.0f};     // baked as vertex colour (times the part's own colours)
};

// One mesh holding every part, with transforms and colours baked. Mirroring transforms keep the
// winding right. Draw it with Material::vertexColours = true.
MeshData Merge(std::span<const MergePart> parts);

}  // namespace lh::mesh_gen
