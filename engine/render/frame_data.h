#pragma once
// Plain per-frame data the renderer consumes. Everything is in world space (left-handed, Y up,
// X right, Z forward, metres); only the renderer converts to GL clip space. The caller owns a
// FrameData, clears its vectors each frame (clear() keeps capacity) and hands it to
// Renderer::Render, so a steady frame allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lh {

// Handles into the renderer's tables; 0 is "none / invalid".
using MeshId = std::uint32_t;
using TextureId = std::uint32_t;
inline constexpr MeshId kNoMesh = 0;
inline constexpr TextureId kNoTexture = 0;

struct CameraData {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity looks down +Z
    float fovYDegrees = 60.0f;                   // vertical field of view
    float nearPlane = 0.05f;                     // metres
    float farPlane = 100.0f;                     // metres
};

struct Material {
    glm::vec4 baseColour{1.0f};  // RGBA; alpha < 1 draws blended after the opaque items
    glm::vec3 emissive{0.0f};    // added after lighting (lamp shades, screens)
    TextureId texture = kNoTexture;
    bool vertexColours = false;  // multiply by the mesh's per-vertex colours (merged meshes)
    bool unlit = false;          // base colour (x texture) only, still fogged
    float specular = 0.25f;      // Blinn-Phong highlight strength
    float shininess = 24.0f;     // Blinn-Phong exponent
    glm::vec3 rim{0.0f};         // added where the surface turns away from the eye (a highlight)

    bool operator==(const Material&) const = default;
};

// Where a lit item's light comes from besides the real-time lamps: nowhere but the ambient
// (kNone), the baked lightmap through its mesh's second UVs (kLightmap), or the light probes
// sampled at the item (kProbes, in probeSh).
enum class BakedLight : std::uint8_t { kNone, kLightmap, kProbes };

struct DrawItem {
    MeshId mesh = kNoMesh;
    Material material;
    glm::mat4 model{1.0f};         // world transform
    glm::vec3 boundsCentre{0.0f};  // world-space bounding sphere, for light culling
    float boundsRadius = 1.0f;
    BakedLight baked = BakedLight::kNone;
    // kProbes: the irradiance of red, green and blue as a + dot(b, n), each (a, b.x, b.y, b.z),
    // in the lit shader's squared colours.
    std::array<glm::vec4, 3> probeSh{};
    // The part of the view the item can show in, in normalised device coordinates (x0, y0,
    // x1, y1; -1..1, y up): the openings its rooms are seen through. Pixels outside it are
    // not drawn (hidden behind walls anyway), which spares rasterising rooms seen through a
    // doorway in full.
    glm::vec4 viewRect{-1.0f, -1.0f, 1.0f, 1.0f};
    // Further openings far from the first on screen: the item is drawn again within each.
    std::array<glm::vec4, 2> moreViewRects{};
    int moreViewRectCount = 0;
    // The rooms the item reaches into (see LightData::cells); 0: not known, every lamp in range.
    std::uint64_t cells = 0;
};

// The baked lightmap as the frame uses it: the packed RGBA atlas (four channels a chart, named by
// its vertices; channel 0 is the ambient's occlusion, see lightmap_pack.h) and what each channel
// is worth now.
inline constexpr int kBakedChannels = 12;
struct BakedFrame {
    bool on = false;  // false: no lightmap this frame
    TextureId texture = kNoTexture;
    // Per channel: colour x intensity in squared colours, times the channel's stored scale.
    std::array<glm::vec3, kBakedChannels> channels{};
};

enum class LightType : std::uint8_t { kPoint, kSpot };

struct LightData {
    LightType type = LightType::kPoint;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // spot only; world space, need not be normalised
    glm::vec3 colour{1.0f};
    float intensity = 1.0f;   // 0 switches the light off
    float range = 5.0f;       // metres; light fades to exactly 0 here
    float spotAngle = 60.0f;  // full cone angle, degrees
    // The rooms (visibility cells) the lamp stands in; it lights only items that reach into
    // one of them. 0: not known, it lights every room.
    std::uint64_t cells = 0;
};

// One particle system's billboards for this frame; positions/sizes/colours run in parallel.
enum class ParticleBlend : std::uint8_t { kAlpha, kAdditive };

struct ParticleDraw {
    ParticleBlend blend = ParticleBlend::kAlpha;
    std::vector<glm::vec3> positions;  // world space centres
    std::vector<float> sizes;          // world-space diameter, metres
    std::vector<glm::vec4> colours;    // RGBA, straight alpha
    void Clear() {
        positions.clear();
        sizes.clear();
        colours.clear();
    }
    std::size_t size() const { return positions.size(); }
};

// A 2D overlay rectangle in window pixels, origin top-left, drawn after the 3D pass in list
// order. With a texture the colour tints it (white text glyphs take the quad's colour).
struct UiQuad {
    glm::vec2 position{0.0f};  // top-left, pixels
    glm::vec2 size{0.0f};      // pixels
    glm::vec4 colour{1.0f};
    TextureId texture = kNoTexture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1; v0 is the top row
    float cornerRadius = 0.0f;                 // pixels; rounded, anti-aliased corners
};

struct FrameData {
    CameraData camera;
    glm::vec3 ambient{0.05f, 0.05f, 0.08f};
    glm::vec4 clearColour{0.02f, 0.02f, 0.04f, 1.0f};
    glm::vec3 fogColour{0.02f, 0.02f, 0.04f};
    float fogDensity = 0.0f;  // exponential-squared distance fog per metre; 0 disables
    std::vector<DrawItem> items;
    std::vector<LightData> lights;
    // Pointers so particle systems keep their own buffers; they must outlive Render().
    std::vector<const ParticleDraw*> particles;
    std::vector<UiQuad> ui;
    BakedFrame baked;

    void Clear() {
        items.clear();
        lights.clear();
        particles.clear();
        ui.clear();
    }
};

}  // namespace lh
