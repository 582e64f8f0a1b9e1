/*
 * Builds a bounding-volume tree over a triangle list and answers two ray queries on it: the
 * closest hit, or whether anything lies within a distance. Build takes over the triangles and
 * BuildNode recursively reorders them, so that each leaf is one contiguous run in the array. Nodes
 * are stored depth first in one vector, and Trace walks them with a small local stack. Build has
 * to run before queries can hit anything; with no nodes they report no hit.
 */
#include "tools/bake/bvh.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lh::bake {
namespace {

constexpr std::uint32_t kLeafSize = 4;
constexpr int kBins = 12;

struct Box {
    // Starts inverted, so the first Grow sets both corners, and growing by an empty box changes
    // nothing.
    glm::vec3 lo{1e30f}, hi{-1e30f};
    void Grow(glm::vec3 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void Grow(const Box& b) {
        lo = glm::min(lo, b.lo);
        hi = glm::max(hi, b.hi);
    }
    // Half the surface area, which is enough for comparing splits; the clamp gives an empty box
    // zero area.
    float Area() const {
        const glm::vec3 e = glm::max(hi - lo, glm::vec3(0.0f));
        return e.x * e.y + e.y * e.z + e.z * e.x;
    }
};

Box TriBox(const Triangle& t) {
    Box b;
    b.Grow(t.a);
    b.Grow(t.b);
    b.Grow(t.c);
    return b;
}

// Slab test: the ray is inside the box from the latest entry to the earliest exit, clipped to
// 0..tMax. With a box spanning 2 to 4 ahead on x, enter is 2 and exit 4, but a tMax of 1.5 makes
// exit 1.5 and the box is skipped. Equality passes, so flat boxes can still be hit.
bool RayBox(glm::vec3 o, glm::vec3 inv, glm::vec3 lo, glm::vec3 hi, float tMax) {
    const glm::vec3 t0 = (lo - o) * inv, t1 = (hi - o) * inv;
    const glm::vec3 tn = glm::min(t0, t1), tf = glm::max(t0, t1);
    const float enter = std::max(std::max(tn.x, tn.y), std::max(tn.z, 0.0f));
    const float exit = std::min(std::min(tf.x, tf.y), std::min(tf.z, tMax));
    return enter <= exit;
}

}  // namespace

void Bvh::Build(std::vector<Triangle> triangles) {
    tris_ = std::move(triangles);
    source_.resize(tris_.size());
    // Follows each reorder of tris_, so a position in the sorted array still leads back to the
    // caller's index.
    std::iota(source_.begin(), source_.end(), 0);
    nodes_.clear();
    if (tris_.empty()) return;
    nodes_.reserve(tris_.size() * 2 / kLeafSize + 1);
    std::vector<glm::vec3> centres(tris_.size());
    for (std::size_t i = 0; i < tris_.size(); ++i)
        centres[i] = (tris_[i].a + tris_[i].b + tris_[i].c) / 3.0f;
    BuildNode(0, static_cast<std::uint32_t>(tris_.size()), centres);
}

std::uint32_t Bvh::BuildNode(std::uint32_t first, std::uint32_t count,
                             std::vector<glm::vec3>& centres) {
    // Nodes are addressed by index throughout, since the recursive push_back calls may move the
    // vector and leave a reference dangling.
    const std::uint32_t index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({});
    Box box, centreBox;
    for (std::uint32_t i = first; i < first + count; ++i) {
        box.Grow(TriBox(tris_[i]));
        centreBox.Grow(centres[i]);
    }
    nodes_[index].lo = box.lo;
    nodes_[index].hi = box.hi;
    auto leaf = [&] {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    };
    if (count <= kLeafSize) return leaf();
    // Binned surface-area split on the widest axis of the centres.
    const glm::vec3 extent = centreBox.hi - centreBox.lo;
    int axis = 0;
    if (extent.y > extent[axis]) axis = 1;
    if (extent.z > extent[axis]) axis = 2;
    // Centres that practically coincide can't be separated, so such a leaf may hold more than
    // kLeafSize triangles.
    if (extent[axis] <= 1e-7f) return leaf();
    Box bins[kBins];
    std::uint32_t counts[kBins] = {};
    auto binOf = [&](std::uint32_t i) {
        const int b =
            static_cast<int>((centres[i][axis] - centreBox.lo[axis]) / extent[axis] * kBins);
        // The farthest centre computes to exactly kBins (12), so it is clamped into bin 11.
        return std::clamp(b, 0, kBins - 1);
    };
    for (std::uint32_t i = first; i < first + count; ++i) {
        const int b = binOf(i);
        bins[b].Grow(TriBox(tris_[i]));
        ++counts[b];
    }
    float bestCost = 1e30f;
    int bestSplit = -1;
    for (int s = 1; s < kBins; ++s) {
        Box l, r;
        std::uint32_t nl = 0, nr = 0;
        for (int b = 0; b < s; ++b) {
            if (counts[b]) l.Grow(bins[b]);
            nl += counts[b];
        }
        for (int b = s; b < kBins; ++b) {
            if (counts[b]) r.Grow(bins[b]);
            nr += counts[b];
        }
        // Both children must hold triangles: a zero count marks an inner node, and an empty side
        // would leave the other as large as its parent.
        if (!nl || !nr) continue;
        // Estimated tracing cost: areas 2 and 5 holding 3 and 1 triangles cost 2 * 3 + 5 * 1 = 11.
        const float cost = l.Area() * nl + r.Area() * nr;
        if (cost < bestCost) {
            bestCost = cost;
            bestSplit = s;
        }
    }
    if (bestSplit < 0) return leaf();
    // Partition (stable, so the same input always gives the same tree).
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), first);
    auto mid = std::stable_partition(order.begin(), order.end(),
                                     [&](std::uint32_t i) { return binOf(i) < bestSplit; });
    const std::uint32_t leftCount = static_cast<std::uint32_t>(mid - order.begin());
    std::vector<Triangle> tris(count);
    std::vector<int> src(count);
    std::vector<glm::vec3> cs(count);
    // Triangles, source indices and centres move together, because the recursion reads all three
    // by the same position.
    for (std::uint32_t k = 0; k < count; ++k) {
        tris[k] = tris_[order[k]];
        src[k] = source_[order[k]];
        cs[k] = centres[order[k]];
    }
    std::copy(tris.begin(), tris.end(), tris_.begin() + first);
    std::copy(src.begin(), src.end(), source_.begin() + first);
    std::copy(cs.begin(), cs.end(), centres.begin() + first);
    // The left child must be built first: it lands at index + 1, which Trace relies on, so only
    // the right child's index is stored.
    BuildNode(first, leftCount, centres);
    const std::uint32_t right = BuildNode(first + leftCount, count - leftCount, centres);
    nodes_[index].first = right;
    nodes_[index].count = 0;
    return index;
}

template <bool kAny>
bool Bvh::Trace(glm::vec3 o, glm::vec3 d, float tMax, Hit* hit) const {
    if (nodes_.empty()) return false;
    // Near-zero components are replaced to avoid dividing by zero. Distances are in multiples of
    // d's length, so tMax is in metres only for a unit direction.
    const glm::vec3 inv(1.0f / (std::abs(d.x) > 1e-12f ? d.x : 1e-12f),
                        1.0f / (std::abs(d.y) > 1e-12f ? d.y : 1e-12f),
                        1.0f / (std::abs(d.z) > 1e-12f ? d.z : 1e-12f));
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    // Shrinks with each closer hit, so boxes beyond it are pruned.
    float best = tMax;
    bool found = false;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (!RayBox(o, inv, n.lo, n.hi, best)) continue;
        if (n.count == 0) {
            const std::uint32_t self = static_cast<std::uint32_t>(&n - nodes_.data());
            if (top + 2 > 64) continue;
            stack[top++] = n.first;
            stack[top++] = self + 1;
            continue;
        }
        for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
            const Triangle& t = tris_[i];
            const glm::vec3 e1 = t.b - t.a, e2 = t.c - t.a;
            const glm::vec3 p = glm::cross(d, e2);
            const float det = glm::dot(e1, p);
            // The ray is parallel to the triangle, or the triangle has no area. The sign of det is
            // not tested, so both sides can be hit.
            if (std::abs(det) < 1e-12f) continue;
            const float invDet = 1.0f / det;
            const glm::vec3 s = o - t.a;
            const float u = glm::dot(s, p) * invDet;
            if (u < 0.0f || u > 1.0f) continue;
            const glm::vec3 q = glm::cross(s, e1);
            const float v = glm::dot(d, q) * invDet;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float dist = glm::dot(e2, q) * invDet;
            // The small lower bound stops a ray from hitting the surface it starts on. At equal
            // distances the first triangle found stays.
            if (dist <= 1e-5f || dist >= best) continue;
            // Any hit settles the occlusion query, and returning here also keeps its null hit from
            // being written.
            if constexpr (kAny) return true;
            best = dist;
            found = true;
            hit->t = dist;
            // A position in the reordered tris_, not in the list given to Build; source_
            // translates it.
            hit->triangle = static_cast<int>(i);
            hit->u = u;
            hit->v = v;
            hit->backFace = glm::dot(d, t.normal) > 0.0f;
        }
    }
    return found;
}

// On a miss, hit is left untouched, so read it only when this returns true.
bool Bvh::Nearest(glm::vec3 origin, glm::vec3 dir, float tMax, Hit* hit) const {
    return Trace<false>(origin, dir, tMax, hit);
}

bool Bvh::Occluded(glm::vec3 origin, glm::vec3 dir, float tMax) const {
    return Trace<true>(origin, dir, tMax, nullptr);
}

}  // namespace lh::bake
