#pragma once
// The OpenGL ES 3.0 forward renderer. It owns GPU meshes and textures, and each frame draws a
// caller-owned FrameData: sorted lit/unlit items with up to 8 culled lights each, particles,
// then the UI overlay at full resolution. All input is world space (see frame_data.h).
//
// Use: GlWindow makes the context; Renderer::Init; per frame fill FrameData, Render(frame),
// optionally SaveScreenshot, then GlWindow::Swap. Every call needs the GL context current.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/frame_data.h"
#include "engine/render/light_culler.h"
#include "engine/render/mesh_data.h"
#include "engine/render/shader_program.h"

struct SDL_Window;

namespace lh {

class ParticlePass;
class RenderTarget;
class TextRenderer;
class UiPass;
class UpscalePass;

struct TextureOptions {
    bool smooth = true;    // linear filtering (false: nearest, for pixel art)
    bool repeat = false;   // wrap instead of clamp
    bool mipmaps = false;  // trilinear for tiled 3D surfaces
};

// A rendered string: white glyphs on transparent, to be tinted by the UiQuad colour.
struct TextTexture {
    TextureId texture = kNoTexture;
    int width = 0;   // pixels
    int height = 0;  // pixels
};

// What the last Render() did; handy for tests and the benchmark.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;  // submitted by all draws (3D, particles, UI)
    int programBinds = 0;
    int meshBinds = 0;
    int materialChanges = 0;
    int litLightsTotal = 0;  // sum over lit items of the lights sent to the shader
    int particles = 0;
    int uiQuads = 0;
};

// What the coverage pass counted, in pixels of the 3D pass.
struct CoverageResult {
    long pixels = 0;  // where the measured thing is the nearest surface (or its particles show)
    long total = 0;   // every pixel of the picture
    double fraction() const { return total > 0 ? static_cast<double>(pixels) / total : 0.0; }
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds shaders and GPU state on the current GLES 3.0 context of `window`.
    bool Init(SDL_Window* window, std::string* error);
    // Frees every GPU object; safe to call twice (the context must still be current).
    void Shutdown();
    bool initialised() const { return window_ != nullptr; }

    // Meshes. An empty or malformed mesh logs a line and returns kNoMesh.
    MeshId CreateMesh(const MeshData& mesh);
    void DestroyMesh(MeshId id);

    // Textures from tightly packed RGBA8 rows, top row first. Bad sizes return kNoTexture.
    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba,
                            const TextureOptions& options = {});
    // A PNG (or any SDL_image format); a missing or broken file logs a line, returns kNoTexture.
    TextureId LoadTexturePng(const std::string& path, const TextureOptions& options = {});
    void DestroyTexture(TextureId id);
    // Size of a texture in pixels; false for an unknown id.
    bool TextureSize(TextureId id, int* width, int* height) const;

    // Cached text textures: unchanged text is not rendered again. Empty text gives an empty
    // result. wrapWidthPx 0 breaks lines only at '\n'.
    TextTexture RenderText(std::string_view utf8, int pixelSize, int wrapWidthPx = 0,
                           bool bold = false);
    // Pixel size the text would have, without making a texture when not cached.
    glm::ivec2 MeasureText(std::string_view utf8, int pixelSize, int wrapWidthPx = 0,
                           bool bold = false);

    // Fraction of the drawable the 3D pass renders at (0.25..1), scaled up to the window; the
    // UI is always drawn at full resolution. By default (or with a scale <= 0) the scale is
    // picked per frame so the 3D pass has at most about 1280x720 pixels on a GPU, or 960x540
    // on a software rasteriser (Mesa llvmpipe in CI and on GPU-less desktops).
    void SetRenderScale(float scale);
    // The scale the last frame used.
    float renderScale() const { return usedScale_; }

    // Edge smoothing (on by default): the 3D pass's edges are softened as it is put on the
    // window, at any render scale.
    void SetEdgeSmoothing(bool on) { smoothEdges_ = on; }
    bool edgeSmoothing() const { return smoothEdges_; }

    // Most lights one draw is lit by (the strongest at it are kept). 0, the default, picks 4 on a
    // software rasteriser, where every light is paid per pixel, and kMaxLightsPerObject on a GPU.
    void SetMaxLightsPerDraw(int count) { maxLightsPerDraw_ = count; }
    int maxLightsPerDraw() const;

    // Draws one frame into the back buffer. No heap allocation once the scratch has grown.
    void Render(const FrameData& frame);

    // Writes the frame last drawn by Render to a PNG (call before GlWindow::Swap).
    bool SaveScreenshot(const std::string& path);
    // The same pixels as RGBA8 rows, top row first.
    bool ReadPixels(std::vector<std::uint8_t>* rgba, int* width, int* height);

    // The ID pass: draws `frame`'s opaque items as depth only, then `target` (the measured
    // object's own draw items) in one flat colour where it is nearest, then `particles` where
    // they show in front of the scene (accumulated alpha of at least kCoverageMinAlpha), into an
    // offscreen target the size of the 3D pass. The back buffer is left as it was.
    static constexpr float kCoverageMinAlpha = 0.05f;
    CoverageResult MeasureCoverage(const FrameData& frame, std::span<const DrawItem> target,
                                   std::span<const ParticleDraw* const> particles);

    const RenderStats& stats() const { return stats_; }
    // Drawable size in pixels as of the last Render (or Init).
    glm::ivec2 drawableSize() const { return drawable_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        unsigned indexType = 0;
    };
    struct GpuTexture {
        unsigned handle = 0;
        int width = 0, height = 0;
    };
    struct LitUniforms {
        int model, viewProj, normalMat, baseColour, emissive, useTexture, useVertexColour, texture,
            specular, shininess, ambient, cameraPos, fogColour, fogDensity, lightCount,
            lightPosRange, lightColour, lightDir, rim, probeSh, lightmap, channelLight;
    };
    // The lit program's kinds (see render_shaders.h): real time, probes, lightmap; each also
    // lean, at kLitKinds + kind. Each is built on first use: a level lit from its bake never
    // builds the real-time ones, and every program costs the driver a few megabytes.
    enum LitKind { kLitPlain, kLitProbes, kLitLightmap, kLitKinds };
    static constexpr int kLitPrograms = 2 * kLitKinds;
    struct UnlitUniforms {
        int model, viewProj, uvRect, baseColour, useTexture, useVertexColour, texture, rectSize,
            cornerRadius, cameraPos, fogColour, fogDensity;
    };
    struct SortEntry {
        std::uint64_t key;
        std::uint32_t index;
    };
    // Lights in shader layout, built once per frame.
    struct PackedLight {
        glm::vec4 posRange, colour, dir;
    };

    // Visible items into sorted_: opaque near to far (then by state), blended far to near.
    void BuildSortList(const FrameData& frame, const glm::mat4& viewProj);
    void DrawItems(const FrameData& frame, bool transparent);
    // Limits drawing to an item's viewRect (scissor off for the whole view).
    void ApplyViewRect(const glm::vec4& rect);
    void BindMaterial(const Material& m, bool lit);
    // The lit program an item draws with this frame (building it on first use); `lean` when the
    // draw needs no real-time lamps, rim or fog.
    int LitProgramFor(const DrawItem& item, const FrameData& frame, bool lean);
    bool EnsureLit(int program);
    bool BuildLit(int program, std::string* error);
    void LookUpLitUniforms(int program);
    void BindLightmaps(const FrameData& frame);
    glm::mat4 frameViewProj_{1.0f};
    glm::vec3 frameFogSq_{0.0f};
    const FrameData* frame_ = nullptr;  // the frame being drawn
    void SetLitFrameUniforms(int kind, const FrameData& frame, const glm::mat4& viewProj,
                             const glm::vec3& fogSq);
    // The lamps lighting `item` into lightSel_, strongest first; returns how many.
    int SelectLights(const DrawItem& item, const FrameData& frame);
    void UploadLights(int count);
    const GpuMesh* FindMesh(MeshId id) const;
    unsigned FindTexture(TextureId id) const;
    static unsigned LookupForUi(const void* context, TextureId id);

    SDL_Window* window_ = nullptr;
    ShaderProgram litVariants_[kLitPrograms];  // by program
    LitUniforms litKindU_[kLitPrograms]{};
    bool litFailed_[kLitPrograms]{};
    LightCuller::Selection lightSel_{};
    bool frameFog_ = false;
    ShaderProgram unlit_;
    int maxLightsPerDraw_ = 0;
    LitUniforms litU_{};  // the bound lit program's
    const ShaderProgram& LitProgram(int kind) const { return litVariants_[kind]; }
    UnlitUniforms unlitU_{};
    std::vector<GpuMesh> meshes_;       // id - 1
    std::vector<GpuTexture> textures_;  // id - 1
    std::vector<SortEntry> sorted_;
    std::size_t opaqueCount_ = 0;
    std::vector<PackedLight> packedLights_;
    std::unique_ptr<RenderTarget> target_;
    // Coverage pass: built on first use (only QA runs measure).
    ShaderProgram flat_;
    int flatModel_ = -1, flatViewProj_ = -1, flatColour_ = -1;
    std::unique_ptr<RenderTarget> coverageTarget_;
    std::vector<std::uint8_t> coveragePixels_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<UpscalePass> upscale_;
    bool smoothEdges_ = true;
    std::unique_ptr<TextRenderer> text_;
    float renderScale_ = 0.0f;  // <= 0: automatic
    float usedScale_ = 1.0f;
    bool softwareRasteriser_ = false;
    glm::ivec2 drawable_{0};
    RenderStats stats_;
    // Bound-state cache within one frame.
    unsigned boundProgram_ = 0;
    unsigned boundVao_ = 0;
    const Material* boundMaterial_ = nullptr;
    glm::ivec4 boundScissor_{0};  // x, y, w, h; w 0: scissor off
    glm::ivec2 targetSize_{0};    // pixels of the 3D pass this frame
};

}  // namespace lh
