#pragma once
// A bounding volume hierarchy over the static house's triangles, for the bake's rays: the
// nearest hit (which side of the triangle, where) and whether anything lies on a segment.
// Triangles are two-sided: light never passes through the back of a wall either.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace lh::bake {

struct Triangle {
    glm::vec3 a, b, c;
    glm::vec3 normal;  // the side lit surfaces face (from the mesh's normals)
};

struct Hit {
    float t = 0;
    int triangle = -1;
    float u = 0, v = 0;  // barycentric weights of b and c
    bool backFace = false;
};

class Bvh {
public:
    void Build(std::vector<Triangle> triangles);
    // The nearest hit along origin + t dir for t in (0, tMax); false when none.
    bool Nearest(glm::vec3 origin, glm::vec3 dir, float tMax, Hit* hit) const;
    // True when anything lies on origin + t dir for t in (0, tMax).
    bool Occluded(glm::vec3 origin, glm::vec3 dir, float tMax) const;
    const std::vector<Triangle>& triangles() const { return tris_; }
    const Triangle& triangle(int i) const { return tris_[i]; }
    // Index the caller gave a triangle (Build reorders them).
    int sourceIndex(int i) const { return source_[i]; }

private:
    struct Node {
        glm::vec3 lo, hi;
        std::uint32_t first;  // leaf: first triangle; inner: right child (left is next)
        std::uint32_t count;  // leaf: triangle count; 0 for inner nodes
    };
    template <bool kAny>
    bool Trace(glm::vec3 origin, glm::vec3 dir, float tMax, Hit* hit) const;
    std::uint32_t BuildNode(std::uint32_t first, std::uint32_t count,
                            std::vector<glm::vec3>& centres);

    std::vector<Triangle> tris_;
    std::vector<int> source_;
    std::vector<Node> nodes_;
};

}  // namespace lh::bake
