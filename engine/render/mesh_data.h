#pragma once
// A CPU-side triangle mesh as generated in code and handed to Renderer::CreateMesh.
// Winding: seen from the side the normal points to, a triangle's corners run counter-clockwise
// on screen. In our left-handed world that means cross(b - a, c - a) points AGAINST the normal.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace lh {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;      // unit length, one per position
    std::vector<glm::vec2> uvs;          // one per position
    std::vector<glm::vec4> colours;      // optional per-vertex RGBA; empty means white
    std::vector<std::uint32_t> indices;  // triangle list
    std::vector<glm::vec2> uv2;          // optional lightmap UV (atlas 0..1); empty means none
    // With uv2: the baked channels the atlas's R, G, B and A hold at each vertex (its chart's,
    // see lightmap_pack.h); empty means channels 0..3.
    std::vector<glm::u8vec4> lightmapChannels;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    // Radius of the sphere around centre() that holds the box.
    float radius() const { return glm::length(max - min) * 0.5f; }
};

}  // namespace lh
