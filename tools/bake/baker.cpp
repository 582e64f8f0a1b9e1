/*
 * Computes a lightmap atlas and a grid of light probes for a world by casting rays against its
 * static triangles. Bake checks the channel count and hands over to Baker::Run, which packs
 * charts, collects triangles and lamps, gives texels a point, then gathers direct light, bounces
 * and probes in that order. The stages share Baker's fields; above all total_, the light that rays
 * pick up where they land. Channel 0 holds openness for the ambient, the others lamp light. Random
 * numbers are seeded by texel or probe index, so the thread count does not change the result.
 */
#include "tools/bake/baker.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/light.h"
#include "engine/render/baked_lighting.h"
#include "engine/render/lightmap_unwrap.h"
#include "engine/render/visibility_cells.h"
#include "tools/bake/bvh.h"

namespace lh::bake {
namespace {

constexpr float kSurfaceOffset = 0.003f;  // metres rays start off a surface
constexpr float kInsideShare = 0.25f;     // a texel seeing this much back face lies in a solid
constexpr float kRayReach = 40.0f;        // metres: longer than the house
// Each pass carries light one texel further, so filled texels reach at most four from a known one.
constexpr int kDilatePasses = 4;
constexpr float kEdgeInset = 0.02f;  // metres texel points keep from their triangle's edges

// A small fixed-seed generator (PCG32): the same texel always draws the same numbers.
struct Rng {
    std::uint64_t state;
    explicit Rng(std::uint64_t seed)
        : state(seed * 6364136223846793005ull + 1442695040888963407ull) {
        Next();
    }
    // The output is mixed from the old state: shifted and folded, then rotated by its top five
    // bits. Masking the left shift with 31 matters when rot is 0, as a shift by 32 would be
    // undefined.
    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ull + 1442695040888963407ull;
        const std::uint32_t x = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const std::uint32_t rot = static_cast<std::uint32_t>(old >> 59u);
        return (x >> rot) | (x << ((32 - rot) & 31));
    }
    // Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up to but not
    // including 1.
    float Float() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
};

// Needs a unit n. The helper axis changes to x when n is nearly vertical, because the cross
// product with y would then shrink toward zero and could not be normalised.
void Basis(glm::vec3 n, glm::vec3* t, glm::vec3* b) {
    const glm::vec3 up = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    *t = glm::normalize(glm::cross(up, n));
    *b = glm::cross(n, *t);
}

// Cosine-weighted direction round n, stratified over a sqrt(count) grid.
glm::vec3 CosineDir(glm::vec3 n, glm::vec3 t, glm::vec3 b, int i, int count, Rng& rng) {
    // With 16 rays side is 4 and each ray has its own cell: ray 5 falls in column 1, row 1. With
    // 20 rays side is still 4, and rays 16 to 19 start again at row 0.
    const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(count))));
    const float u = (static_cast<float>(i % side) + rng.Float()) / side;
    const float v = (static_cast<float>((i / side) % side) + rng.Float()) / side;
    // A point spread evenly over the unit disc is lifted onto the hemisphere. That makes
    // directions near n more likely in proportion to their cosine, so callers take a plain average
    // with no cosine factor.
    const float r = std::sqrt(u), phi = 6.2831853f * v;
    const float z = std::sqrt(std::max(0.0f, 1.0f - u));
    return glm::normalize(t * (r * std::cos(phi)) + b * (r * std::sin(phi)) + n * z);
}

glm::vec3 SphereDir(int i, int count) {
    // A Fibonacci sphere: even and the same every time.
    const float y = 1.0f - (static_cast<float>(i) + 0.5f) * 2.0f / count;
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float phi = static_cast<float>(i) * 2.39996323f;
    return {r * std::cos(phi), y, r * std::sin(phi)};
}

// A lamp reduced to what the ray loops need, filled once in Geometry. A lamp without a cone has
// cosOuter -2, a value no real cosine takes, which Attenuation tests for.
struct BakedLamp {
    glm::vec3 position, axis;
    float invRange2;
    float cosInner, cosOuter;
    float weight;  // intensity x colour weight
    int channel;
};

// The same fall-off and cone as the lit shader's real-time lamps.
float Attenuation(const BakedLamp& l, glm::vec3 toLight, float d2) {
    const float r2 = d2 * l.invRange2;
    // Brings the light smoothly to zero at the lamp's range. At half the range r2 is 0.25, so
    // window is 1 - 0.0625 = 0.9375, and squared about 0.88.
    const float window = std::clamp(1.0f - r2 * r2, 0.0f, 1.0f);
    float att = window * window / (1.0f + d2);
    if (l.cosOuter > -1.5f) {
        // toLight is a unit vector from the surface to the lamp, so it is turned round to compare
        // with the way the lamp points. The floor of 1e-4 keeps the division defined when both
        // cone angles meet.
        const float c = glm::dot(-toLight, l.axis);
        const float t =
            std::clamp((c - l.cosOuter) / std::max(l.cosInner - l.cosOuter, 1e-4f), 0.0f, 1.0f);
        att *= t * t * (3 - 2 * t);
    }
    return att;
}

// Lies beside the BVH's triangles under the same index. The corners in uv are filled for lit
// triangles alone, so lit must be checked before uv is used.
struct TriInfo {
    float albedo = 0.0f;  // mean of the squared colour
    bool lit = false;     // has lightmap texels
    glm::vec2 uv[3]{};    // atlas texel coordinates of its corners
};

// A texel can belong to a chart and still not be valid: the chart's rectangle also covers texels
// that no triangle comes near. Dilate fills those from their neighbours, as it does the ones found
// inside solids.
struct Texel {
    glm::vec3 position{0.0f}, normal{0.0f, 1.0f, 0.0f};
    int chart = -1;  // -1: no chart here
    bool valid = false;
    bool inside = false;  // its point lies in a solid (a floor under a wall)
};

// Threads draw the next index from a shared counter, so which thread gets which index varies from
// run to run. The body must therefore write nothing that another index reads or writes. All
// threads are joined before the return, so callers can use the results at once.
void ParallelFor(int count, int threads, const std::function<void(int)>& body) {
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    const int n = std::max(1, threads);
    for (int k = 0; k < n; ++k)
        pool.emplace_back([&] {
            for (int i = next++; i < count; i = next++) body(i);
        });
    for (std::thread& t : pool) t.join();
}

// Closest point of a 2D triangle to p, as barycentric weights; returns the distance.
float ClosestOnTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec3* bary) {
    // This is twice the signed area. Dividing by it cancels the winding's sign, so the weights of
    // an inner point are positive for both windings. A sliver with almost no area goes straight to
    // the edge search.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) > 1e-9f) {
        const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
        const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 >= 0 && w1 >= 0 && w2 >= 0) {
            *bary = {w0, w1, w2};
            return 0.0f;
        }
    }
    float best = 1e30f;
    const glm::vec2 corner[3] = {a, b, c};
    for (int e = 0; e < 3; ++e) {
        const glm::vec2 s = corner[e], d = corner[(e + 1) % 3] - s;
        const float len2 = glm::dot(d, d);
        // The clamp holds the point between the edge's ends. An edge of no length uses its start
        // corner, which avoids dividing by zero.
        const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - s, d) / len2, 0.0f, 1.0f) : 0.0f;
        const float dist = glm::length(s + d * t - p);
        if (dist < best) {
            best = dist;
            glm::vec3 w(0.0f);
            w[e] = 1 - t;
            w[(e + 1) % 3] = t;
            *bary = w;
        }
    }
    return best;
}

// Shelf packing, tallest first: the same charts always land in the same places.
bool Pack(std::vector<lightmap::ChartRect>& rects, int* width, int* height) {
    std::vector<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal charts keep their input order thanks to the stable sort, so ties do not make the
    // layout vary.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (rects[a].height != rects[b].height) return rects[a].height > rects[b].height;
        return rects[a].width > rects[b].width;
    });
    long area = 0;
    int widest = 1;
    for (const auto& r : rects) {
        area += static_cast<long>(r.width) * r.height;
        widest = std::max(widest, r.width);
    }
    // Doubles from 64 until the square holds the chart area plus a quarter for waste, and the
    // widest chart fits. An area of 10000 asks for 12500 texels: 64 x 64 is too small, so the side
    // becomes 128.
    int w = 64;
    while (static_cast<long>(w) * w < area * 5 / 4 || w < widest) w *= 2;
    if (w > kMaxLightmapSide) return false;
    int x = 0, y = 0, shelf = 0;
    for (int i : order) {
        lightmap::ChartRect& r = rects[i];
        // The chart does not fit the rest of this shelf, so a new one starts above the tallest
        // chart of the old.
        if (x + r.width > w) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.width;
        shelf = std::max(shelf, r.height);
    }
    *width = w;
    *height = (y + shelf + 3) / 4 * 4;
    // The height has been rounded up to a multiple of four, so 61 used rows give 64. Rounding
    // comes before this limit check, and a caller must not use the rectangles when it fails.
    return *height <= kMaxLightmapSide;
}

// Holds the state of a single bake. Run is meant to be called once per object, since Charts and
// Geometry append to lists that nothing clears. The world and settings are kept by reference and
// must outlive it.
class Baker {
public:
    Baker(World& world, const BakeSettings& s, int channels)
        : world_(world), s_(s), channels_(channels) {}

    bool Run(LightmapAsset* out, BakeReport* report, std::string* error);

private:
    bool Charts(LightmapAsset* out, std::string* error);
    void Geometry();
    void Rasterise(const LightmapAsset& a);
    void Direct();
    // The flag is true on the first pass, which also measures the ambient's openness and finds the
    // texels inside solids.
    void Bounce(bool last);
    // Dilate and Smooth work out the number of values per texel from the vector's size, so they
    // take the one-value ambient_ as well as the per-channel light.
    void Dilate(std::vector<float>& values);
    // A 3x3 average within each chart: the bounced light and the occlusion are smooth, their
    // noise is the rays'.
    void Smooth(std::vector<float>& values);
    // Whether nothing stands between two texels' points (a wall between two floor texels).
    bool InSight(const Texel& a, const Texel& b) const {
        const glm::vec3 from = a.position + a.normal * kSurfaceOffset;
        const glm::vec3 d = b.position + b.normal * kSurfaceOffset - from;
        const float len = glm::length(d);
        // Points that coincide count as in sight, which also avoids dividing by a zero length.
        return len < 1e-6f || !bvh_.Occluded(from, d / len, len);
    }
    // Light of every channel at a texel of the hit's triangle (the bounce's and probes' view).
    const float* LightAtHit(const Hit& hit) const;
    void Probes(LightmapAsset* out);

    World& world_;
    const BakeSettings& s_;
    const int channels_;
    // Runs parallel to lit_: entry i is the unwrapped mesh of renderer i.
    std::vector<lightmap::Unwrapped> unwrapped_;
    std::vector<MeshRenderer*> lit_;
    Bvh bvh_;
    std::vector<TriInfo> tris_;  // by the BVH's triangle order
    std::vector<BakedLamp> lamps_;
    int width_ = 0, height_ = 0;
    std::vector<Texel> texels_;
    std::vector<float> direct_;   // [texel * channels + c]
    // Equals direct_ until the first bounce, then is replaced as a whole after each pass.
    // LightAtHit reads it.
    std::vector<float> total_;    // direct + bounced
    // One value per texel, from 0 for closed in to 1 for fully open.
    std::vector<float> ambient_;  // occlusion of the ambient per texel
};

// Collects the charts of all lit meshes in one list, in mesh order, and packs them together.
// chartsPerMesh records how many belong to each mesh, so the flat list can be split again.
bool Baker::Charts(LightmapAsset* out, std::string* error) {
    lit_ = baked_light::LitStaticRenderers(world_);
    std::vector<lightmap::ChartRect> rects;
    for (MeshRenderer* r : lit_) {
        unwrapped_.push_back(lightmap::Unwrap(*r->mesh(), r->gameObject().localToWorld()));
        out->chartsPerMesh.push_back(static_cast<std::uint32_t>(unwrapped_.back().charts.size()));
        for (const lightmap::Chart& c : unwrapped_.back().charts)
            rects.push_back(lightmap::ChartSize(c, s_.texelsPerMetre));
    }
    if (!Pack(rects, &width_, &height_)) {
        *error = "the charts do not fit a " + std::to_string(kMaxLightmapSide) +
                 " atlas: lower the texel density";
        return false;
    }
    std::size_t next = 0;
    for (lightmap::Unwrapped& u : unwrapped_) {
        // Pack sets positions in place without reordering rects, so each mesh's charts are still
        // one consecutive run starting at next.
        lightmap::PlaceCharts(u, std::span(rects).subspan(next, u.charts.size()),
                              {width_, height_});
        next += u.charts.size();
    }
    out->width = width_;
    out->height = height_;
    out->charts = std::move(rects);
    return true;
}

// Gathers the triangles of all shadow casters in world space, with or without a chart of their
// own, because a mesh without lightmap texels still blocks rays. Then it reduces the lamps to
// BakedLamp.
void Baker::Geometry() {
    std::map<const MeshRenderer*, int> litIndex;
    for (std::size_t i = 0; i < lit_.size(); ++i) litIndex[lit_[i]] = static_cast<int>(i);
    std::vector<Triangle> tris;
    std::vector<TriInfo> info;
    const glm::vec2 atlas(width_, height_);
    for (MeshRenderer* r : baked_light::ShadowCasters(world_)) {
        auto it = litIndex.find(r);
        // A lit renderer must use its unwrapped mesh, as that one has the uv2 read below; the
        // others go in as they are.
        const MeshData& m = it != litIndex.end() ? unwrapped_[it->second].mesh : *r->mesh();
        const Mat4 model = r->gameObject().localToWorld();
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling,
        // where the model matrix itself would tilt them.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
        const Vec4 base = r->material().baseColour;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            Triangle tri;
            TriInfo ti;
            glm::vec3 p[3], n(0.0f);
            glm::vec3 colour(0.0f);
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = m.indices[t + k];
                p[k] = Vec3(model * Vec4(m.positions[v], 1.0f));
                if (v < m.normals.size()) n += nm * m.normals[v];
                // A vertex without a colour counts as white, leaving the material's base colour
                // unchanged.
                const Vec4 c = base * (v < m.colours.size() ? m.colours[v] : Vec4(1.0f));
                colour += Vec3(c) / 3.0f;
                if (it != litIndex.end()) ti.uv[k] = m.uv2[v] * atlas;
            }
            tri.a = p[0];
            tri.b = p[1];
            tri.c = p[2];
            tri.normal =
                glm::dot(n, n) > 0 ? glm::normalize(n) : -glm::cross(p[1] - p[0], p[2] - p[0]);
            ti.albedo = baked_light::ColourWeight(colour);
            ti.lit = it != litIndex.end();
            tris.push_back(tri);
            info.push_back(ti);
        }
    }
    bvh_.Build(std::move(tris));
    tris_.resize(info.size());
    // The BVH has its own triangle order. Sorting the info by sourceIndex lets hit.triangle index
    // tris_ directly.
    for (std::size_t i = 0; i < info.size(); ++i)
        tris_[i] = info[bvh_.sourceIndex(static_cast<int>(i))];

    for (Light* l : baked_light::BakedLights(world_)) {
        BakedLamp b;
        b.position = l->gameObject().position();
        b.axis = glm::normalize(l->gameObject().forward());
        // A floor on the range keeps the inverse below finite for a lamp with range 0.
        const float range = std::max(l->range, 1e-3f);
        b.invRange2 = 1.0f / (range * range);
        const bool spot = l->type == Light::Type::Spot;
        // spotAngle is the full cone, so it is halved. A 60 degree spot fades from 24 degrees off
        // its axis (cosine about 0.914) to nothing at 30 degrees (about 0.866).
        const float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
        b.cosOuter = spot ? std::cos(half) : -2.0f;
        b.cosInner = spot ? std::cos(half * 0.8f) : -1.0f;
        b.weight = std::max(l->intensity, 0.0f) * baked_light::ColourWeight(l->color);
        b.channel = l->channel;
        lamps_.push_back(b);
    }
}

// Marks each chart's rectangle first, then lets the lit triangles claim the texels near them.
// Afterwards a valid texel has the world position and normal that the light passes cast rays from.
void Baker::Rasterise(const LightmapAsset& a) {
    texels_.assign(static_cast<std::size_t>(width_) * height_, Texel{});
    for (std::size_t c = 0; c < a.charts.size(); ++c) {
        const lightmap::ChartRect& r = a.charts[c];
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                texels_[static_cast<std::size_t>(y) * width_ + x].chart = static_cast<int>(c);
    }
    // Each texel takes the point of the nearest triangle of its chart (within half a texel).
    std::vector<float> nearest(texels_.size(), 0.5f + 1e-4f);
    for (std::size_t t = 0; t < bvh_.triangles().size(); ++t) {
        const TriInfo& ti = tris_[t];
        if (!ti.lit) continue;
        const Triangle& tri = bvh_.triangle(static_cast<int>(t));
        // The box grows by half a texel to match the search radius, so texels whose centre lies
        // just outside the triangle are tried too.
        const glm::vec2 lo = glm::min(ti.uv[0], glm::min(ti.uv[1], ti.uv[2])) - 0.5f;
        const glm::vec2 hi = glm::max(ti.uv[0], glm::max(ti.uv[1], ti.uv[2])) + 0.5f;
        for (int y = std::max(0, static_cast<int>(std::floor(lo.y)));
             y <= std::min(height_ - 1, static_cast<int>(std::floor(hi.y))); ++y)
            for (int x = std::max(0, static_cast<int>(std::floor(lo.x)));
                 x <= std::min(width_ - 1, static_cast<int>(std::floor(hi.x))); ++x) {
                glm::vec3 w(1.0f, 0.0f, 0.0f);
                const float d = ClosestOnTriangle(glm::vec2(x + 0.5f, y + 0.5f), ti.uv[0], ti.uv[1],
                                                  ti.uv[2], &w);
                const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                // An equal distance does not replace the earlier triangle, so a texel on a shared
                // edge has one fixed owner.
                if (d >= nearest[i]) continue;
                nearest[i] = d;
                Texel& tx = texels_[i];
                tx.valid = true;
                tx.normal = tri.normal;
                // A point on an edge sits in the corner with the next surface (a skirting's
                // top against the wall): pulled a little toward the triangle's middle.
                const glm::vec3 at = tri.a * w.x + tri.b * w.y + tri.c * w.z;
                // The shift is 2 cm but never more than half the way to the middle: a point 1 m
                // from it moves 0.02 m, a point 0.01 m from it moves 0.005 m. Small triangles thus
                // keep their points inside.
                const glm::vec3 toMiddle = (tri.a + tri.b + tri.c) / 3.0f - at;
                const float len = glm::length(toMiddle);
                tx.position =
                    len > 1e-6f ? at + toMiddle * (std::min(kEdgeInset, 0.5f * len) / len) : at;
            }
    }
}

// Works out the lamp light arriving at each texel, without the surface's own colour; that comes in
// when the light is reflected. Rows are shared out among the threads, and a texel writes to its
// own slots alone.
void Baker::Direct() {
    const int shadowRays = std::max(1, s_.shadowRays);
    direct_.assign(texels_.size() * channels_, 0.0f);
    ParallelFor(height_, s_.threads, [&](int y) {
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            const Texel& tx = texels_[i];
            if (!tx.valid) continue;
            // Odd seeds here and even ones in Bounce keep the two passes on different numbers. A
            // generator per texel also makes the result independent of which thread does the row.
            Rng rng(i * 2 + 1);
            const glm::vec3 origin = tx.position + tx.normal * kSurfaceOffset;
            for (const BakedLamp& l : lamps_) {
                glm::vec3 toLight = l.position - tx.position;
                const float d2 = glm::dot(toLight, toLight);
                // Skips lamps out of range before any ray is cast, and a lamp sitting on the
                // point, for which no direction exists.
                if (d2 * l.invRange2 >= 1.0f || d2 < 1e-8f) continue;
                toLight /= std::sqrt(d2);
                const float ndl = glm::dot(tx.normal, toLight);
                if (ndl <= 0.0f) continue;
                const float att = Attenuation(l, toLight, d2);
                if (att <= 0.0f) continue;
                int seen = 0;
                for (int k = 0; k < shadowRays; ++k) {
                    // The rays aim at points spread round the lamp within bulbRadius, which gives
                    // shadows a soft edge. The directions are fixed and the random number sets how
                    // far out each point lies.
                    const glm::vec3 target =
                        l.position + SphereDir(k, shadowRays) * (s_.bulbRadius * rng.Float());
                    glm::vec3 d = target - origin;
                    const float len = glm::length(d);
                    // The ray stops 1 mm short of its target, so a surface right at that point
                    // does not count as a blocker.
                    if (!bvh_.Occluded(origin, d / len, len - 1e-3f)) ++seen;
                }
                // Lamps that share a channel add up. With three of four rays getting through, a
                // lamp gives 0.75 of its unshadowed light.
                direct_[i * channels_ + l.channel] +=
                    l.weight * att * ndl * static_cast<float>(seen) / shadowRays;
            }
        }
    });
    // Filled in before the bounces, because a ray can land on a texel that no triangle claimed and
    // would read darkness there.
    Dilate(direct_);
    total_ = direct_;
}

// Returns null for a surface without texels or one hit from behind, which callers treat as giving
// no light. The pointer leads into total_ and is good until that vector is replaced.
const float* Baker::LightAtHit(const Hit& hit) const {
    const TriInfo& ti = tris_[hit.triangle];
    if (!ti.lit || hit.backFace) return nullptr;
    // hit.u and hit.v weight the second and third corner, and the first gets the rest. The nearest
    // texel is read, without blending.
    const glm::vec2 uv = ti.uv[0] * (1 - hit.u - hit.v) + ti.uv[1] * hit.u + ti.uv[2] * hit.v;
    const int x = std::clamp(static_cast<int>(uv.x), 0, width_ - 1);
    const int y = std::clamp(static_cast<int>(uv.y), 0, height_ - 1);
    return total_.data() + (static_cast<std::size_t>(y) * width_ + x) * channels_;
}

// Gathers reflected light for each valid texel, reading total_ as the previous pass left it. The
// new total is direct_ plus this gathering, not the old total plus it, so after n passes it holds
// light of up to n bounces, with none counted twice.
void Baker::Bounce(bool first) {
    const int rays = std::max(1, s_.bounceRays);
    std::vector<float> gathered(direct_.size(), 0.0f);
    if (first) ambient_.assign(texels_.size(), 0.0f);
    // One byte per flag lets threads write neighbouring texels at the same time, which the packed
    // bits of a vector<bool> would not allow.
    std::vector<std::uint8_t> inside(texels_.size(), 0);
    ParallelFor(height_, s_.threads, [&](int y) {
        std::vector<float> sum(channels_);
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            const Texel& tx = texels_[i];
            if (!tx.valid) continue;
            Rng rng(i * 2 + 2);
            glm::vec3 t, b;
            Basis(tx.normal, &t, &b);
            const glm::vec3 origin = tx.position + tx.normal * kSurfaceOffset;
            std::fill(sum.begin(), sum.end(), 0.0f);
            int back = 0;
            float open = 0;
            for (int k = 0; k < rays; ++k) {
                const glm::vec3 d = CosineDir(tx.normal, t, b, k, rays, rng);
                Hit hit;
                if (!bvh_.Nearest(origin, d, kRayReach, &hit)) {
                    // A ray that meets nothing within reach counts as fully open and brings no
                    // light.
                    open += 1;
                    continue;
                }
                if (hit.backFace) ++back;
                // Nearby surfaces close a texel in by degrees: a hit at a quarter of aoDistance
                // adds 0.25, and one at aoDistance or beyond adds 1.
                open += std::min(hit.t / s_.aoDistance, 1.0f);
                if (const float* light = LightAtHit(hit)) {
                    const float albedo = tris_[hit.triangle].albedo;
                    // Starts at channel 1, since channel 0 is written from ambient_ in the end.
                    for (int c = 1; c < channels_; ++c) sum[c] += albedo * light[c];
                }
            }
            for (int c = 1; c < channels_; ++c) gathered[i * channels_ + c] = sum[c] / rays;
            if (first) {
                ambient_[i] = open / rays;
                // With 16 rays the limit is 4, so five or more hits on back faces mark the texel
                // as inside a solid.
                inside[i] = back > kInsideShare * rays;
            }
        }
    });
    if (first) {
        // Texels inside solids (a floor under a wall) take their light from their neighbours.
        for (std::size_t i = 0; i < texels_.size(); ++i)
            if (inside[i]) {
                // Done after the threads have finished and before smoothing, so these texels no
                // longer feed their neighbours. Their own values are then replaced by Dilate where
                // a known texel of the chart is near enough.
                texels_[i].valid = false;
                texels_[i].inside = true;
            }
        Smooth(ambient_);
        Dilate(ambient_);
    }
    // Smoothing touches the bounced part alone, before the direct light is added, so the shadow
    // edges keep their detail.
    Smooth(gathered);
    std::vector<float> next = direct_;
    for (std::size_t i = 0; i < next.size(); ++i) next[i] += gathered[i];
    Dilate(next);
    total_ = std::move(next);
}

void Baker::Smooth(std::vector<float>& values) {
    const int per = static_cast<int>(values.size() / texels_.size());
    // Averages are read from a copy, because the threads overwrite values while others still need
    // the old neighbours.
    const std::vector<float> in = values;
    ParallelFor(height_, s_.threads, [&](int y) {
        std::vector<float> acc(per);
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            if (!texels_[i].valid) continue;
            std::fill(acc.begin(), acc.end(), 0.0f);
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    const std::size_t j = static_cast<std::size_t>(ny) * width_ + nx;
                    if (!texels_[j].valid || texels_[j].chart != texels_[i].chart) continue;
                    // One chart can run beneath a wall, and without this test light from one room
                    // would be averaged into the next. The texel itself always counts, so n is at
                    // least 1.
                    if (j != i && !InSight(texels_[i], texels_[j])) continue;
                    for (int c = 0; c < per; ++c) acc[c] += in[j * per + c];
                    ++n;
                }
            for (int c = 0; c < per; ++c) values[i * per + c] = acc[c] / n;
        }
    });
}

// Spreads values from valid texels into the rest of their chart, one ring per pass. Valid texels
// keep their values, and so do texels outside the charts.
void Baker::Dilate(std::vector<float>& values) {
    const int per = static_cast<int>(values.size() / texels_.size());
    std::vector<std::uint8_t> known(texels_.size());
    for (std::size_t i = 0; i < texels_.size(); ++i) known[i] = texels_[i].valid;
    std::vector<float> acc(per);
    for (int pass = 0; pass < kDilatePasses; ++pass) {
        // Texels filled in this pass are marked in the copy, so they serve as sources from the
        // next pass on. Marking them in known would drag light along the scan direction.
        std::vector<std::uint8_t> now = known;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                if (known[i] || texels_[i].chart < 0) continue;
                int n = 0;
                // A texel inside a solid takes the least of its neighbours' light: what it
                // blends into the visible texels beside it must not come from the far side.
                const bool least = texels_[i].inside;
                // The minimum starts from a huge value and the sum from zero. For neighbours 0.2
                // and 0.6, a texel inside a solid gets 0.2 and any other gets 0.4.
                std::fill(acc.begin(), acc.end(), least ? 1e30f : 0.0f);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * width_ + nx;
                        if (!known[j] || texels_[j].chart != texels_[i].chart) continue;
                        for (int c = 0; c < per; ++c)
                            acc[c] = least ? std::min(acc[c], values[j * per + c])
                                           : acc[c] + values[j * per + c];
                        ++n;
                    }
                // No known neighbour yet: the texel is left as it is and gets another chance in
                // the next pass.
                if (n == 0) continue;
                for (int c = 0; c < per; ++c) values[i * per + c] = least ? acc[c] : acc[c] / n;
                now[i] = 1;
            }
        known = std::move(now);
    }
}

// Lays a regular grid over the bounds of the geometry and stores four numbers per channel and
// probe: an overall level in x and a direction in yzw. A probe outside the cells or inside a solid
// keeps a zero cell mask and zero light.
void Baker::Probes(LightmapAsset* out) {
    ProbeGrid& g = out->probes;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Triangle& t : bvh_.triangles()) {
        lo = glm::min(lo, glm::min(t.a, glm::min(t.b, t.c)));
        hi = glm::max(hi, glm::max(t.a, glm::max(t.b, t.c)));
    }
    // The house's inside: the visibility cells' boxes, when there are any.
    const VisibilityCells* cells = nullptr;
    for (const auto& o : world_.objects())
        if (auto* v = o->GetComponent<VisibilityCells>()) cells = v;
    g.spacing = s_.probeSpacing;
    // Probes stand in the middle of their grid steps. At 1 m spacing a side of 8.2 m gets 9
    // probes, the first 0.5 m in; the count is held between 1 and 200 per axis.
    g.origin = lo + glm::vec3(g.spacing * 0.5f);
    g.dims = glm::max(glm::ivec3(glm::ceil((hi - lo) / g.spacing)), glm::ivec3(1));
    g.dims = glm::min(g.dims, glm::ivec3(200));
    g.cells.assign(g.count(), 0);
    g.sh.assign(g.count() * channels_, glm::vec4(0.0f));
    const int rays = std::max(8, s_.probeRays);
    const int shadowRays = std::max(1, s_.shadowRays);
    ParallelFor(g.dims.z, s_.threads, [&](int z) {
        for (int y = 0; y < g.dims.y; ++y)
            for (int x = 0; x < g.dims.x; ++x) {
                const std::size_t i = g.Index(x, y, z);
                const glm::vec3 p = g.origin + glm::vec3(x, y, z) * g.spacing;
                // A mask of the cells that meet a 2 cm cube round the probe. Zero means outside
                // all of them, and a world without cells uses every bit.
                const std::uint64_t in =
                    cells ? cells->Touching(p - glm::vec3(0.01f), p + glm::vec3(0.01f))
                          : VisibilityCells::kAll;
                if (!in) continue;
                glm::vec4* sh = &g.sh[i * channels_];
                int back = 0;
                float open = 0;
                for (int k = 0; k < rays; ++k) {
                    const glm::vec3 d = SphereDir(k, rays);
                    Hit hit;
                    if (!bvh_.Nearest(p, d, kRayReach, &hit)) {
                        open += 1;
                        continue;
                    }
                    if (hit.backFace) ++back;
                    open += std::min(hit.t / s_.aoDistance, 1.0f);
                    if (const float* light = LightAtHit(hit)) {
                        const float albedo = tris_[hit.triangle].albedo;
                        for (int c = 1; c < channels_; ++c) {
                            const float l = albedo * light[c] / rays;
                            // Averages the reflected light over the sphere and leans it toward the
                            // side it came from. Opposite directions cancel in yzw, so even light
                            // leaves mostly the x part.
                            sh[c] += glm::vec4(l, 2.0f * l * d);
                        }
                    }
                }
                // With 32 rays, nine or more back faces put the probe in a solid. The light
                // gathered so far is wiped, and cells[i] stays 0.
                if (back > kInsideShare * rays) {
                    std::fill(sh, sh + channels_, glm::vec4(0.0f));
                    continue;
                }
                g.cells[i] = in;
                sh[0] = glm::vec4(open / rays, 0, 0, 0);
                Rng rng(i * 2 + 7);
                for (const BakedLamp& l : lamps_) {
                    glm::vec3 toLight = l.position - p;
                    const float d2 = glm::dot(toLight, toLight);
                    if (d2 * l.invRange2 >= 1.0f || d2 < 1e-8f) continue;
                    toLight /= std::sqrt(d2);
                    const float att = Attenuation(l, toLight, d2);
                    if (att <= 0.0f) continue;
                    int seen = 0;
                    for (int k = 0; k < shadowRays; ++k) {
                        const glm::vec3 target =
                            l.position + SphereDir(k, shadowRays) * (s_.bulbRadius * rng.Float());
                        const glm::vec3 d = target - p;
                        const float len = glm::length(d);
                        if (!bvh_.Occluded(p, d / len, len - 1e-3f)) ++seen;
                    }
                    // Most of a lamp's light on the side facing it, none on the far side.
                    const float e = l.weight * att * static_cast<float>(seen) / shadowRays;
                    // Taken as x plus the dot product of yzw with a direction, this gives the full
                    // e facing the lamp and 0.4 e side-on.
                    sh[l.channel] += glm::vec4(0.4f * e, 0.6f * e * toLight);
                }
            }
    });
}

// The order matters: Geometry needs the placed charts, Rasterise the triangles, Direct the texels,
// and each bounce the light before it.
bool Baker::Run(LightmapAsset* out, BakeReport* report, std::string* error) {
    if (!Charts(out, error)) return false;
    Geometry();
    // Checked before Direct, which uses the channel as an index into the light arrays.
    for (const BakedLamp& l : lamps_)
        if (l.channel >= channels_) {
            *error = "a lamp's channel " + std::to_string(l.channel) + " has no name";
            return false;
        }
    Rasterise(*out);
    Direct();
    for (int b = 0; b < std::max(0, s_.bounces); ++b) Bounce(b == 0);
    // Without a bounce pass nothing measures openness, so every texel counts as fully open.
    if (s_.bounces <= 0) {
        ambient_.assign(texels_.size(), 1.0f);
    }
    // Channel weights and scales; values as 8-bit square roots of value / scale.
    out->channels.assign(channels_, {});
    for (const BakedLamp& l : lamps_) out->channels[l.channel].bakedWeight += l.weight;
    out->texels.assign(out->planeSize() * channels_, 0);
    for (int c = 0; c < channels_; ++c) {
        float peak = 0.0f;
        for (std::size_t i = 0; i < texels_.size(); ++i)
            peak = std::max(peak, c == 0 ? ambient_[i] : total_[i * channels_ + c]);
        // Each channel is scaled by its own peak, so a dim lamp still uses the whole 8-bit range.
        // A channel without light gets scale 1, which avoids dividing zero by zero.
        const float scale = peak > 0.0f ? peak : 1.0f;
        out->channels[c].scale = scale;
        std::uint8_t* plane = out->texels.data() + out->planeSize() * c;
        for (std::size_t i = 0; i < texels_.size(); ++i) {
            if (texels_[i].chart < 0) continue;
            const float v = c == 0 ? ambient_[i] : total_[i * channels_ + c];
            // The root gives dark values finer steps. A quarter of the peak becomes 0.5 x 255 =
            // 127.5 and is stored as 128; a reader squares the byte over 255 and multiplies by
            // scale.
            plane[i] = static_cast<std::uint8_t>(
                std::lround(std::sqrt(std::clamp(v / scale, 0.0f, 1.0f)) * 255.0f));
        }
    }
    // Comes after the last bounce, so the probes see the final total_.
    Probes(out);
    if (report) {
        report->meshes = static_cast<int>(lit_.size());
        report->charts = static_cast<int>(out->charts.size());
        report->triangles = static_cast<int>(bvh_.triangles().size());
        report->texels = 0;
        // Counts texels with a point of their own; those found inside solids are no longer valid
        // and drop out.
        for (const Texel& t : texels_) report->texels += t.valid;
        report->probes = static_cast<int>(out->probes.count());
        report->usableProbes = 0;
        for (std::uint64_t c : out->probes.cells) report->usableProbes += c != 0;
        report->lights = static_cast<int>(lamps_.size());
    }
    return true;
}

}  // namespace

// The caller must pass out and error, which are written without a null check, while report may be
// null. When Run fails, out can be left partly filled.
bool Bake(World& world, const std::vector<std::string>& channelNames, const BakeSettings& settings,
          LightmapAsset* out, BakeReport* report, std::string* error) {
    const int channels = static_cast<int>(channelNames.size());
    if (channels < 1 || channels > kMaxLightmapChannels) {
        *error = "between 1 and " + std::to_string(kMaxLightmapChannels) + " channels, please";
        return false;
    }
    *out = {};
    out->inputHash = baked_light::InputHash(world, settings.texelsPerMetre);
    out->bakeRevision = kBakeRevision;
    Baker baker(world, settings, channels);
    if (!baker.Run(out, report, error)) return false;
    // Names go in last because Run assigns the channel list afresh and would wipe them.
    for (int c = 0; c < channels; ++c) out->channels[c].name = channelNames[c];
    return true;
}

}  // namespace lh::bake
