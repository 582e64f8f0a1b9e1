/*
 * Builds triangle meshes for simple shapes centred on the origin, and measures or merges meshes.
 * Flat faces go through AddFace, round walls through AddRings and round ends through AddCap; each
 * helper appends to the mesh it is given and offsets its indices by the vertex count at entry.
 * Positions, normals and uvs grow together, one of each per vertex. The generated triangles follow
 * the winding rule of mesh_data.h, so a new shape has to keep cross(b - a, c - a) pointing against
 * the normal.
 */
#include "engine/render/mesh_gen.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace lh::mesh_gen {
namespace {

constexpr int kMinSlices = 3;
constexpr float kSlicesPerMetre = 60.0f;  // of diameter
constexpr int kFewestRoundSlices = 8;
constexpr int kMostRoundSlices = 24;
constexpr int kMinStacks = 2;

// The index the next vertex will get, so it must be read before a part's vertices are added.
std::uint32_t Base(const MeshData& m) { return static_cast<std::uint32_t>(m.positions.size()); }

void AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// One flat rectangle facing `n`. `u` is the viewer's right when looking at the face; the other
// axis, cross(n, u), is the viewer's down in a left-handed world, so uv (0,0) is top-left.
void AddFace(MeshData& m, glm::vec3 centre, glm::vec3 n, glm::vec3 u, float halfU, float halfV) {
    const glm::vec3 v = glm::cross(n, u);
    const std::uint32_t b = Base(m);
    AddVertex(m, centre - u * halfU - v * halfV, n, {0, 0});
    AddVertex(m, centre + u * halfU - v * halfV, n, {1, 0});
    AddVertex(m, centre + u * halfU + v * halfV, n, {1, 1});
    AddVertex(m, centre - u * halfU + v * halfV, n, {0, 1});
    // With corners 0 to 3 in the order added, (0, 2, 1) and (0, 3, 2) share the diagonal 0-2, and
    // their cross products point against n.
    m.indices.insert(m.indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
}

// Rings of `slices + 1` vertices (seam duplicated for uvs). Ring r goes at height ringY[r] with
// radius ringRadius[r] and normal ringNormal(r, angle). Quads between consecutive rings; a ring
// of radius 0 (a pole) gets one triangle per slice so no triangle is degenerate.
template <typename NormalFn>
void AddRings(MeshData& m, std::span<const float> ringY, std::span<const float> ringRadius,
              int slices, NormalFn ringNormal) {
    // ringY needs at least two entries, since the v coordinate divides by rings - 1, and
    // ringRadius needs as many as ringY. Rings run from top to bottom.
    const std::uint32_t b = Base(m);
    const int rings = static_cast<int>(ringY.size());
    const std::uint32_t stride = static_cast<std::uint32_t>(slices + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s <= slices; ++s) {
            // s = slices repeats the first angle with u = 1, so the texture does not run backwards
            // across the last slice.
            const float phi = glm::two_pi<float>() * static_cast<float>(s) / slices;
            const glm::vec3 p{ringRadius[r] * std::cos(phi), ringY[r],
                              ringRadius[r] * std::sin(phi)};
            AddVertex(m, p, ringNormal(r, phi),
                      {static_cast<float>(s) / slices, static_cast<float>(r) / (rings - 1)});
        }
    }
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < slices; ++s) {
            const std::uint32_t a = b + r * stride + s, bb = a + 1;
            const std::uint32_t c = a + stride, d = c + 1;
            // Ring r is above ring r + 1; angle grows toward +Z from +X: (a, c, b) faces out.
            if (ringRadius[r] > 0.0f) m.indices.insert(m.indices.end(), {a, c, bb});
            if (ringRadius[r + 1] > 0.0f) m.indices.insert(m.indices.end(), {bb, c, d});
        }
    }
}

// A flat disc cap at height y facing up (+Y) or down.
void AddCap(MeshData& m, float radius, float y, bool up, int slices) {
    const glm::vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
    // The cap has its own rim vertices because their normal differs from the wall's; sharing them
    // would smear the shading across the edge.
    const std::uint32_t centre = Base(m);
    AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= slices; ++s) {
        const float phi = glm::two_pi<float>() * static_cast<float>(s) / slices;
        const float c = std::cos(phi), sn = std::sin(phi);
        AddVertex(m, {radius * c, y, radius * sn}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
    }
    for (int s = 0; s < slices; ++s) {
        const std::uint32_t a = centre + 1 + s, b = a + 1;
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, b});
        else
            m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

}  // namespace

MeshData Box(glm::vec3 size) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    // Each face has four vertices of its own, 24 in all, so edges stay hard. The last two
    // arguments are half sizes along u and along cross(n, u), so an X face passes h.z and then
    // h.y.
    AddFace(m, {h.x, 0, 0}, {1, 0, 0}, {0, 0, 1}, h.z, h.y);
    AddFace(m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 0, -1}, h.z, h.y);
    AddFace(m, {0, 0, h.z}, {0, 0, 1}, {-1, 0, 0}, h.x, h.y);
    AddFace(m, {0, 0, -h.z}, {0, 0, -1}, {1, 0, 0}, h.x, h.y);
    AddFace(m, {0, h.y, 0}, {0, 1, 0}, {1, 0, 0}, h.x, h.z);
    AddFace(m, {0, -h.y, 0}, {0, -1, 0}, {1, 0, 0}, h.x, h.z);
    return m;
}

MeshData RoundedBox(glm::vec3 size, float radius, int bevelSteps) {
    const glm::vec3 h = size * 0.5f;
    // Just under half the smallest side, so the flat middle of each face keeps some width.
    const float r = std::min(radius, 0.99f * std::min({h.x, h.y, h.z}));
    // A zero radius would make p equal to core below and hand normalize a zero vector.
    if (r <= 0.0f) return Box(size);
    const int k = std::max(bevelSteps, 1);
    const glm::vec3 inner = h - glm::vec3(r);
    // Each face is a grid whose outer rows fold over the edges: grid points of the flat box
    // face are pulled onto the rounded surface around the inner box.
    auto coords = [&](float half) {
        // For half 0.5, r 0.1 and k 2 the two loops give -0.5, -0.45, -0.4, 0.4, 0.45, 0.5; the
        // wide step in the middle is the flat part of the face.
        std::vector<float> c;
        for (int i = 0; i <= k; ++i) c.push_back(-half + r * static_cast<float>(i) / k);
        for (int i = 0; i <= k; ++i) c.push_back(half - r + r * static_cast<float>(i) / k);
        return c;
    };
    MeshData m;
    const glm::vec3 faces[6][2] = {{{1, 0, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, -1}},
                                   {{0, 0, 1}, {-1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}},
                                   {{0, 1, 0}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}}};
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1], v = glm::cross(n, u);
        const float hn = glm::dot(glm::abs(n), h);
        const std::vector<float> cu = coords(glm::dot(glm::abs(u), h));
        const std::vector<float> cv = coords(glm::dot(glm::abs(v), h));
        const std::uint32_t b = Base(m);
        const auto cols = static_cast<std::uint32_t>(cu.size());
        for (std::size_t j = 0; j < cv.size(); ++j) {
            for (std::size_t i = 0; i < cu.size(); ++i) {
                const glm::vec3 p = n * hn + u * cu[i] + v * cv[j];
                // core is the nearest point of the inner box. p lies r outside that box along n,
                // so p - core is never zero. In the flat middle the normal is n; at the corner
                // (0.5, 0.5, 0.5) with r 0.1, core is (0.4, 0.4, 0.4) and the vertex lands near
                // 0.458 on each axis.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                const glm::vec3 normal = glm::normalize(p - core);
                AddVertex(m, core + normal * r, normal,
                          {static_cast<float>(i) / (cu.size() - 1),
                           static_cast<float>(j) / (cv.size() - 1)});
            }
        }
        for (std::uint32_t j = 0; j + 1 < cv.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < cols; ++i) {
                // q0 to q3 follow AddFace's corner order, with rows growing along v, so the
                // winding is the same.
                const std::uint32_t q0 = b + j * cols + i, q1 = q0 + 1, q2 = q1 + cols,
                                    q3 = q0 + cols;
                m.indices.insert(m.indices.end(), {q0, q2, q1, q0, q3, q2});
            }
        }
    }
    return m;
}

// A diameter of 0.2 m gives 12 slices. The limits take over from about 0.13 m down and from 0.4 m
// up.
int SlicesForDiameter(float diameter) {
    return std::clamp(static_cast<int>(std::lround(diameter * kSlicesPerMetre)), kFewestRoundSlices,
                      kMostRoundSlices);
}

MeshData Sphere(float radius, int slices, int stacks) {
    slices = std::max(slices, kMinSlices);
    stacks = std::max(stacks, kMinStacks);
    std::vector<float> ys, radii;
    for (int i = 0; i <= stacks; ++i) {
        const float theta = glm::pi<float>() * static_cast<float>(i) / stacks;
        ys.push_back(radius * std::cos(theta));
        // sin(pi) in float is not exactly 0. Writing 0 puts the vertices of a pole ring on one
        // point and lets AddRings leave out the triangles that would collapse there.
        radii.push_back(i == 0 || i == stacks ? 0.0f : radius * std::sin(theta));
    }
    MeshData m;
    AddRings(m, ys, radii, slices, [&](int r, float phi) {
        const float theta = glm::pi<float>() * static_cast<float>(r) / stacks;
        return glm::vec3{std::sin(theta) * std::cos(phi), std::cos(theta),
                         std::sin(theta) * std::sin(phi)};
    });
    return m;
}

MeshData Capsule(float radius, float height, int slices, int capStacks) {
    slices = std::max(slices, kMinSlices);
    capStacks = std::max(capStacks, 1);
    // height includes both caps. Radius 0.3 and height 1 give half 0.2, so the wall runs from -0.2
    // to 0.2. A height below the diameter gives a sphere of the full radius, taller than asked.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    // Upper cap rings (pole to equator), then the lower cap (equator to pole); the equator
    // appears twice, and the band between the two copies is the straight wall.
    std::vector<float> ys, radii, thetas;
    for (int i = 0; i <= capStacks; ++i) thetas.push_back(glm::half_pi<float>() * i / capStacks);
    for (int i = 0; i <= capStacks; ++i)
        thetas.push_back(glm::half_pi<float>() * (1.0f + static_cast<float>(i) / capStacks));
    for (std::size_t r = 0; r < thetas.size(); ++r) {
        // With capStacks 2, thetas are 0, 45, 90, 90, 135 and 180 degrees; indices 0 to 2 move up
        // by half and the rest down.
        const bool upper = r <= static_cast<std::size_t>(capStacks);
        const bool pole = r == 0 || r + 1 == thetas.size();
        ys.push_back(radius * std::cos(thetas[r]) + (upper ? half : -half));
        radii.push_back(pole ? 0.0f : radius * std::sin(thetas[r]));
    }
    MeshData m;
    AddRings(m, ys, radii, slices, [&](int r, float phi) {
        const float t = thetas[r];
        return glm::vec3{std::sin(t) * std::cos(phi), std::cos(t), std::sin(t) * std::sin(phi)};
    });
    return m;
}

MeshData Cylinder(float radius, float height, int slices) {
    slices = std::max(slices, kMinSlices);
    const float h = height * 0.5f;
    const float ys[] = {h, -h};
    const float radii[] = {radius, radius};
    MeshData m;
    AddRings(m, ys, radii, slices, [](int, float phi) {
        return glm::vec3{std::cos(phi), 0.0f, std::sin(phi)};
    });
    AddCap(m, radius, h, true, slices);
    AddCap(m, radius, -h, false, slices);
    return m;
}

// Faces +Y, with width along X and depth along Z. The single face has no triangles for a viewer
// below.
MeshData Plane(float width, float depth) {
    MeshData m;
    AddFace(m, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, width * 0.5f, depth * 0.5f);
    return m;
}

// Stands upright facing -Z, with uv (0, 0) at its -X, +Y corner.
MeshData Quad(float width, float height) {
    MeshData m;
    AddFace(m, {0, 0, 0}, {0, 0, -1}, {1, 0, 0}, width * 0.5f, height * 0.5f);
    return m;
}

MeshBounds Bounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    // Starting from the first vertex and not from zero keeps the origin out of a box that lies
    // away from it.
    MeshBounds b{mesh.positions[0], mesh.positions[0]};
    for (const glm::vec3& p : mesh.positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Parts without a mesh are skipped, and an empty list gives an empty mesh. Attributes a part lacks
// are filled with defaults so that the output arrays keep one entry per position.
MeshData Merge(std::span<const MergePart> parts) {
    MeshData out;
    std::size_t vertices = 0, indices = 0;
    for (const MergePart& part : parts) {
        if (!part.mesh) continue;
        vertices += part.mesh->positions.size();
        indices += part.mesh->indices.size();
    }
    out.positions.reserve(vertices);
    out.normals.reserve(vertices);
    out.uvs.reserve(vertices);
    out.colours.reserve(vertices);
    out.indices.reserve(indices);
    // Lightmap UVs survive a merge when any part has them (the others get 0, a dark corner
    // of the atlas nobody samples).
    const bool anyUv2 = std::any_of(parts.begin(), parts.end(), [](const MergePart& p) {
        return p.mesh && !p.mesh->uv2.empty();
    });
    if (anyUv2) out.uv2.reserve(vertices);
    const bool anyChannels = std::any_of(parts.begin(), parts.end(), [](const MergePart& p) {
        return p.mesh && !p.mesh->lightmapChannels.empty();
    });
    if (anyChannels) out.lightmapChannels.reserve(vertices);
    for (const MergePart& part : parts) {
        if (!part.mesh) continue;
        const MeshData& src = *part.mesh;
        const std::uint32_t base = Base(out);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (std::size_t i = 0; i < src.positions.size(); ++i) {
            out.positions.push_back(glm::vec3(part.transform * glm::vec4(src.positions[i], 1.0f)));
            const glm::vec3 n =
                i < src.normals.size() ? normalMatrix * src.normals[i] : glm::vec3(0, 1, 0);
            // The normal matrix changes lengths under scale, so normals are made unit length
            // again; a zero normal becomes +Y, since it cannot be normalised.
            out.normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0));
            out.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : glm::vec2(0.0f));
            // Filled even when no part has vertex colours, because the part's own colour has to
            // reach its vertices.
            out.colours.push_back(part.colour *
                                  (i < src.colours.size() ? src.colours[i] : glm::vec4(1.0f)));
            if (anyUv2) out.uv2.push_back(i < src.uv2.size() ? src.uv2[i] : glm::vec2(0.0f));
            // (0, 1, 2, 3) spells out what an empty lightmapChannels means, which a part loses
            // once another part forces the merged array to exist.
            if (anyChannels)
                out.lightmapChannels.push_back(i < src.lightmapChannels.size()
                                                   ? src.lightmapChannels[i]
                                                   : glm::u8vec4(0, 1, 2, 3));
        }
        // A mirroring transform turns every triangle over; swap two corners to undo it.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        for (std::size_t t = 0; t + 2 < src.indices.size(); t += 3) {
            const std::uint32_t a = base + src.indices[t];
            const std::uint32_t b = base + src.indices[t + 1];
            const std::uint32_t c = base + src.indices[t + 2];
            if (mirrored)
                out.indices.insert(out.indices.end(), {a, c, b});
            else
                out.indices.insert(out.indices.end(), {a, b, c});
        }
    }
    return out;
}

}  // namespace lh::mesh_gen
