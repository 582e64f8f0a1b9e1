/*
 * Draws a FrameData into an SDL window through OpenGL and owns the meshes and textures that draw
 * items name by id. Init builds the shader programs and helper passes and has to succeed before
 * Render draws anything; Shutdown frees the GL objects and needs the context still current. Render
 * picks a resolution, packs the lights, sorts the items, draws the opaque, blended and particle
 * passes, scales the picture to the window if needed and lays the UI on top. The bound* members
 * remember GL state between draws, so code that changes bindings elsewhere has to reset them.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include "engine/render/gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl_check.h"
#include "engine/render/particle_pass.h"
#include "engine/render/render_shaders.h"
#include "engine/render/render_target.h"
#include "engine/render/text_renderer.h"
#include "engine/render/ui_pass.h"
#include "engine/render/upscale_pass.h"
#include "engine/render/view_math.h"

namespace lh {
namespace {

// Both a requested scale and the automatic one are clamped to this range.
constexpr float kMinRenderScale = 0.25f;
constexpr float kMaxRenderScale = 1.0f;
// Starting capacities, not limits: the vectors still grow when a frame holds more.
constexpr std::size_t kReservedItems = 1024;
constexpr std::size_t kReservedLights = 64;
constexpr int kMaxTextureSize = 8192;                // pixels per side
constexpr double kGpuTargetPixels = 1280.0 * 720.0;  // automatic render scale budgets
constexpr double kSoftwareTargetPixels = 960.0 * 540.0;
constexpr float kPointLightCone = -2.0f;  // below any cosine: a point light lights all round

// Interleaved vertex as uploaded: position, normal, uv, RGBA8 colour, lightmap uv and the
// lightmap's four channels (48 bytes).
struct GpuVertex {
    // The order matters twice: CreateMesh fills this struct by position in a braced list and takes
    // the attribute offsets from it. Each member group is a multiple of four bytes, so there is no
    // padding: 32 + 4 + 8 + 4 = 48.
    float px, py, pz, nx, ny, nz, u, v;
    std::uint8_t r, g, b, a;
    float u2, v2;
    std::uint8_t c0, c1, c2, c3;
};

// Clamps first, so values outside 0..1 cannot wrap round in the byte; 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t ToByte(float f) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

// Sort keys: opaque items go near to far by millimetre (every GPU, and a software rasteriser
// most of all, skips shading pixels already hidden), then by program, texture and mesh, which
// keeps state changes few among items at one distance; blended items go far to near.
std::uint64_t OpaqueKey(bool unlit, TextureId tex, MeshId mesh, float depth) {
    // The depth fills the top 24 bits: 16000 * 1024 = 16,384,000 stays below 2^24 = 16,777,216, so
    // the clamp keeps it from wrapping. At 2.5 units it is 2560. Below it lie one bit for the
    // program, 15 for the texture and 24 for the mesh; ids too big for their field merely group
    // less well, as the key is used for order alone.
    const auto mm = static_cast<std::uint64_t>(std::clamp(depth, 0.0f, 16000.0f) * 1024.0f);
    return ((mm & 0xFFFFFFull) << 40) | (static_cast<std::uint64_t>(unlit) << 39) |
           ((tex & 0x7FFFull) << 24) | (mesh & 0xFFFFFFull);
}
std::uint64_t BlendedKey(float depth) {
    const float clamped = std::clamp(depth, 0.0f, 4000.0f);
    // Inverting the bits turns the ascending sort round: depth 5 gives ~5120, which is less than
    // ~2048 for depth 2, so the farther item is drawn first. Items beyond 4000 units share one
    // key.
    return ~static_cast<std::uint64_t>(clamped * 1024.0f);
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() { Shutdown(); }

// Returns false at the first step that fails and, when error is not null, puts the reason there.
// The GL context has to be current, since shaders are built and GL is queried here.
bool Renderer::Init(SDL_Window* window, std::string* error) {
    if (!window) {
        if (error) *error = "no window";
        return false;
    }
    std::string log;
    if (!unlit_.Build("unlit", render_shaders::kUnlitVertex, render_shaders::kUnlitFragment,
                      &log)) {
        if (error) *error = log;
        return false;
    }
    particles_ = std::make_unique<ParticlePass>();
    if (!particles_->Init(&log)) {
        if (error) *error = log;
        return false;
    }
    const ShaderProgram& u = unlit_;
    unlitU_ = {u.Uniform("uModel"),      u.Uniform("uViewProj"),   u.Uniform("uUvRect"),
               u.Uniform("uBaseColour"), u.Uniform("uUseTexture"), u.Uniform("uUseVertexColour"),
               u.Uniform("uTexture"),    u.Uniform("uRectSize"),   u.Uniform("uCornerRadius"),
               u.Uniform("uCameraPos"),  u.Uniform("uFogColour"),  u.Uniform("uFogDensity")};
    upscale_ = std::make_unique<UpscalePass>();
    if (!upscale_->Init(&log)) {
        if (error) *error = log;
        return false;
    }
    ui_ = std::make_unique<UiPass>();
    if (!ui_->Init(&log)) {
        if (error) *error = log;
        return false;
    }
    target_ = std::make_unique<RenderTarget>();
    // Missing PNG support is logged but does not fail Init; the renderer can still draw everything
    // that needs no image file.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Line(std::string("SDL_image PNG support missing: ") + IMG_GetError());
    // Set after the steps that can fail, because Render and ReadPixels take a null window_ to mean
    // that there is nothing to draw with.
    window_ = window;
    text_ = std::make_unique<TextRenderer>(*this);
    sorted_.reserve(kReservedItems);
    packedLights_.reserve(kReservedLights);
    SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
    // Rows are read and written without padding, which is how the pixel vectors here are laid out.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string rendererName = name ? name : "";
    // These names mark GL drivers that draw on the CPU; Render then gives the automatic scale a
    // smaller pixel budget.
    softwareRasteriser_ = rendererName.find("llvmpipe") != std::string::npos ||
                          rendererName.find("softpipe") != std::string::npos ||
                          rendererName.find("SwiftShader") != std::string::npos;
    return true;
}

void Renderer::Shutdown() {
    // The text renderer was built on this Renderer, so it is cleared and destroyed first, while
    // the texture slots still exist. The destructor calls Shutdown again; by then the lists are
    // empty and the pointers null, so nothing is deleted twice.
    if (text_) text_->Clear();
    text_.reset();
    for (GpuMesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
    meshes_.clear();
    for (GpuTexture& t : textures_)
        if (t.handle) glDeleteTextures(1, &t.handle);
    textures_.clear();
    particles_.reset();
    ui_.reset();
    upscale_.reset();
    target_.reset();
    coverageTarget_.reset();
    if (window_) {
        flat_.Release();
        for (ShaderProgram& p : litVariants_) p.Release();
        unlit_.Release();
    }
    window_ = nullptr;
}

// Checks the whole mesh before any GL object is made, so a rejected one leaves nothing to clean
// up. Indices have to come in threes and stay below the vertex count, or the GPU would read past
// the vertex buffer. Normals may be missing altogether but not in part.
MeshId Renderer::CreateMesh(const MeshData& mesh) {
    const std::size_t n = mesh.positions.size();
    const bool indicesOk = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                       [n](std::uint32_t i) { return i < n; });
    if (n == 0 || mesh.indices.empty() || mesh.indices.size() % 3 != 0 || !indicesOk ||
        (!mesh.normals.empty() && mesh.normals.size() != n)) {
        Log::Line("Renderer: rejected a malformed mesh (" + std::to_string(n) + " vertices, " +
                  std::to_string(mesh.indices.size()) + " indices)");
        return kNoMesh;
    }
    std::vector<GpuVertex> verts(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 p = mesh.positions[i];
        // Streams that are missing or too short are filled per vertex: normal up, uv zero, colour
        // white and lightmap channels 0 to 3. The other streams, unlike normals, may therefore be
        // shorter than the positions.
        const glm::vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < mesh.colours.size() ? mesh.colours[i] : glm::vec4(1.0f);
        const glm::vec2 uv2 = i < mesh.uv2.size() ? mesh.uv2[i] : glm::vec2(0.0f);
        const glm::u8vec4 ch =
            i < mesh.lightmapChannels.size() ? mesh.lightmapChannels[i] : glm::u8vec4(0, 1, 2, 3);
        verts[i] = {p.x,   p.y,   p.z,         nn.x,        nn.y,        nn.z,
                    uv.x,  uv.y,  ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a),
                    uv2.x, uv2.y, ch.x,        ch.y,        ch.z,        ch.w};
    }
    GpuMesh g;
    g.indexCount = static_cast<int>(mesh.indices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // The vertex array has to be bound first: it records the index buffer binding and, with each
    // attribute pointer call, the vertex buffer bound at that moment.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)),
                 verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // 16-bit indices where they fit: half the index bandwidth on phone GPUs.
    if (n <= 0xFFFF) {
        // With n = 65535 the highest index is 65534, so 65535, which GL can treat as a primitive
        // restart mark, does not occur.
        std::vector<std::uint16_t> small(mesh.indices.begin(), mesh.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2),
                     small.data(), GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4),
                     mesh.indices.data(), GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_INT;
    }
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, u2)));
    glEnableVertexAttribArray(5);
    // The integer variant hands the channel numbers over as whole numbers; the plain call would
    // turn them into floats.
    glVertexAttribIPointer(5, 4, GL_UNSIGNED_BYTE, stride,
                           reinterpret_cast<const void*>(offsetof(GpuVertex, c0)));
    glBindVertexArray(0);
    boundVao_ = 0;
    // Reuse a freed slot so ids stay small (they are packed into sort keys).
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        if (meshes_[i].vao == 0) {
            // An id is the slot index plus one, so slot 0 is id 1. Because slots are reused, an id
            // kept after DestroyMesh can later name a different mesh.
            meshes_[i] = g;
            return static_cast<MeshId>(i + 1);
        }
    }
    meshes_.push_back(g);
    return static_cast<MeshId>(meshes_.size());
}

void Renderer::DestroyMesh(MeshId id) {
    if (id == kNoMesh || id > meshes_.size()) return;
    GpuMesh& m = meshes_[id - 1];
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    // A zero vao marks the slot as free: FindMesh then returns null for this id and CreateMesh may
    // take the slot.
    m = GpuMesh{};
    // GL can hand a deleted vertex array's name out again, so a remembered binding could wrongly
    // match a new mesh and its bind be skipped.
    boundVao_ = 0;
}

// The pointer leads into meshes_, so it must not be held across CreateMesh, which can make the
// vector move its elements.
const Renderer::GpuMesh* Renderer::FindMesh(MeshId id) const {
    if (id == kNoMesh || id > meshes_.size() || meshes_[id - 1].vao == 0) return nullptr;
    return &meshes_[id - 1];
}

// Expects width * height * 4 bytes, tightly packed, and returns kNoTexture for null pixels or a
// side outside 1..8192. Ids work as for meshes: slot index plus one, with freed slots used again.
TextureId Renderer::CreateTexture(int width, int height, const std::uint8_t* rgba,
                                  const TextureOptions& options) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize) {
        Log::Line("Renderer: rejected a texture of " + std::to_string(width) + "x" +
                  std::to_string(height));
        return kNoTexture;
    }
    GpuTexture t{0, width, height};
    glGenTextures(1, &t.handle);
    glBindTexture(GL_TEXTURE_2D, t.handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint mag = options.smooth ? GL_LINEAR : GL_NEAREST;
    // Without mipmaps the minifying filter must be a plain one; GL's default expects mip levels
    // and would leave the texture incomplete.
    GLint min = mag;
    if (options.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        min = options.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (std::size_t i = 0; i < textures_.size(); ++i) {
        if (textures_[i].handle == 0) {
            textures_[i] = t;
            return static_cast<TextureId>(i + 1);
        }
    }
    textures_.push_back(t);
    return static_cast<TextureId>(textures_.size());
}

TextureId Renderer::LoadTexturePng(const std::string& path, const TextureOptions& options) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Line("Renderer: cannot load texture " + path + ": " + IMG_GetError());
        return kNoTexture;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is what
    // CreateTexture uploads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Line("Renderer: cannot convert texture " + path + ": " + SDL_GetError());
        return kNoTexture;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch can be larger than width * 4, while
    // CreateTexture takes rows without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    const TextureId id = CreateTexture(rgba->w, rgba->h, pixels.data(), options);
    SDL_FreeSurface(rgba);
    return id;
}

void Renderer::DestroyTexture(TextureId id) {
    if (id == kNoTexture || id > textures_.size()) return;
    GpuTexture& t = textures_[id - 1];
    if (t.handle) glDeleteTextures(1, &t.handle);
    t = GpuTexture{};
}

// When the id names no live texture, the outputs are left untouched; either pointer may be null.
bool Renderer::TextureSize(TextureId id, int* width, int* height) const {
    if (id == kNoTexture || id > textures_.size() || textures_[id - 1].handle == 0) return false;
    if (width) *width = textures_[id - 1].width;
    if (height) *height = textures_[id - 1].height;
    return true;
}

// Returns the GL name, or 0 for an unknown or destroyed id.
unsigned Renderer::FindTexture(TextureId id) const {
    if (id == kNoTexture || id > textures_.size()) return 0;
    return textures_[id - 1].handle;
}

// A plain function the UI pass can call back: Render passes this Renderer as the context, and the
// cast here has to match it.
unsigned Renderer::LookupForUi(const void* context, TextureId id) {
    return static_cast<const Renderer*>(context)->FindTexture(id);
}

// Before Init and after Shutdown there is no text renderer, and the result is an empty
// TextTexture.
TextTexture Renderer::RenderText(std::string_view utf8, int pixelSize, int wrapWidthPx, bool bold) {
    return text_ ? text_->Render(utf8, pixelSize, wrapWidthPx, bold) : TextTexture{};
}

glm::ivec2 Renderer::MeasureText(std::string_view utf8, int pixelSize, int wrapWidthPx, bool bold) {
    return text_ ? text_->Measure(utf8, pixelSize, wrapWidthPx, bold) : glm::ivec2(0);
}

void Renderer::SetRenderScale(float scale) {
    // Zero is stored for automatic; otherwise 0.1 becomes 0.25 and 2 becomes 1.
    renderScale_ = scale <= 0.0f ? 0.0f : std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}

namespace {

// Sphere against the six planes of a view-projection matrix (Gribb & Hartmann).
bool SphereVisible(const glm::mat4& vp, glm::vec3 c, float r) {
    // GLM indexes a matrix as [column][row], so each line gathers one row. A point is in view when
    // x, y and z lie between -w and w, which makes row3 plus or minus another row a plane with its
    // inner side positive.
    const glm::vec4 row0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
    const glm::vec4 row1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
    const glm::vec4 row2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
    const glm::vec4 row3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
    const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1,
                                 row3 - row1, row3 + row2, row3 - row2};
    // The planes are not unit length, hence the division. A centre 2 units outside with radius 3
    // gives -2, which is not below -3, so the sphere stays. One near a corner can pass all six
    // tests while out of view; that costs a draw but loses nothing.
    for (const glm::vec4& p : planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0.0f && (glm::dot(glm::vec3(p), c) + p.w) / len < -r) return false;
    }
    return true;
}

}  // namespace

// Fills sorted_ with the opaque items first and the blended ones from opaqueCount_ on. Items
// without a live mesh or outside the view are dropped here.
void Renderer::BuildSortList(const FrameData& frame, const glm::mat4& viewProj) {
    sorted_.clear();
    for (int pass = 0; pass < 2; ++pass) {
        const bool wantBlended = pass == 1;
        if (wantBlended) opaqueCount_ = sorted_.size();
        for (std::size_t i = 0; i < frame.items.size(); ++i) {
            const DrawItem& item = frame.items[i];
            const bool blended = item.material.baseColour.a < 0.999f;
            if (blended != wantBlended || !FindMesh(item.mesh)) continue;
            if (!SphereVisible(viewProj, item.boundsCentre, item.boundsRadius)) continue;
            // Distance to the centre: a big wall chunk sorts behind the furniture standing in
            // front of it, so the furniture's pixels are shaded once and the wall's behind it
            // not at all.
            const float depth = glm::length(item.boundsCentre - frame.camera.position);
            const std::uint64_t key =
                blended ? BlendedKey(depth)
                        : OpaqueKey(item.material.unlit, item.material.texture, item.mesh, depth);
            sorted_.push_back({key, static_cast<std::uint32_t>(i)});
        }
    }
    auto byKey = [](const SortEntry& a, const SortEntry& b) { return a.key < b.key; };
    // The two ranges are sorted apart because their keys mean different things and must not be
    // compared with each other.
    std::sort(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(opaqueCount_), byKey);
    std::sort(sorted_.begin() + static_cast<std::ptrdiff_t>(opaqueCount_), sorted_.end(), byKey);
}

void Renderer::Render(const FrameData& frame) {
    stats_ = {};
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
    if (drawable_.x <= 0 || drawable_.y <= 0) return;

    float scale = renderScale_;
    if (scale <= 0.0f) {
        const double budget = softwareRasteriser_ ? kSoftwareTargetPixels : kGpuTargetPixels;
        const double pixels = static_cast<double>(drawable_.x) * drawable_.y;
        // The scale applies per side, so the pixel ratio goes through a square root. At 1920x1080
        // the GPU budget gives sqrt(921600 / 2073600) = 0.667, or 1280x720, and the software
        // budget gives 0.5, or 960x540. Smaller windows stay at 1.
        scale = static_cast<float>(std::min(1.0, std::sqrt(budget / pixels)));
        scale = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
    }
    // The 3D pass goes through the offscreen target when it is scaled or its edges are
    // smoothed; the upscale pass then puts it on the window.
    bool scaled = scale < kMaxRenderScale || smoothEdges_;
    int width = drawable_.x, height = drawable_.y;
    if (scaled) {
        width = std::max(1, static_cast<int>(std::lround(drawable_.x * scale)));
        height = std::max(1, static_cast<int>(std::lround(drawable_.y * scale)));
        if (!target_->Ensure(width, height)) {
            Log::Line("Renderer: offscreen target unavailable; rendering at full size");
            // Overwrites the settings themselves, so later frames draw straight to the window
            // instead of failing and logging each time.
            renderScale_ = kMaxRenderScale;
            smoothEdges_ = false;
            scale = kMaxRenderScale;
            scaled = false;
            width = drawable_.x;
            height = drawable_.y;
        }
    }
    usedScale_ = scale;
    if (scaled) {
        target_->Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }
    // glClear obeys the depth mask, so writing has to be on or the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    const CameraData& cam = frame.camera;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const glm::mat4 view = view_math::ViewMatrix(cam.position, cam.rotation);
    const glm::mat4 proj =
        view_math::ProjectionMatrix(cam.fovYDegrees, aspect, cam.nearPlane, cam.farPlane);
    const glm::mat4 viewProj = proj * view;

    // Lights in shader layout, colours squared into the lit shader's working space.
    packedLights_.clear();
    // A range of 0 is raised to 0.001 so the division stays finite.
    for (const LightData& l : frame.lights) {
        PackedLight p;
        const float range = std::max(l.range, 1e-3f);
        p.posRange = glm::vec4(l.position, 1.0f / (range * range));
        const bool spot = l.type == LightType::kSpot;
        // spotAngle is the full cone: 60 degrees gives a half angle of 30, so cosOuter is 0.866
        // and the inner cone, at 24 degrees, has a cosine of 0.914.
        const float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
        // The inner cone is 80% of the outer one: a soft-edged pool of light.
        const float cosOuter = spot ? std::cos(half) : kPointLightCone;
        // For a point light the pair is -2 and -1; no cosine is below -1, so every direction
        // counts as inside the inner cone.
        const float cosInner = spot ? std::cos(half * 0.8f) : kPointLightCone + 1.0f;
        p.colour =
            glm::vec4(render_shaders::Square(l.colour) * std::max(l.intensity, 0.0f), cosInner);
        // Normalizing a zero vector would give NaN, so a light without a direction gets +Z.
        const glm::vec3 axis =
            glm::length(l.direction) > 0.0f ? glm::normalize(l.direction) : glm::vec3(0, 0, 1);
        p.dir = glm::vec4(axis, cosOuter);
        packedLights_.push_back(p);
    }

    const glm::vec3 fogSq = render_shaders::Square(frame.fogColour);
    frameViewProj_ = viewProj;
    frameFogSq_ = fogSq;
    frame_ = &frame;
    frameFog_ = frame.fogDensity > 0.0f;
    // Lit programs whose id is 0 are skipped.
    for (int p = 0; p < kLitPrograms; ++p)
        if (LitProgram(p).id()) SetLitFrameUniforms(p, frame, viewProj, fogSq);
    if (frame.baked.on) BindLightmaps(frame);
    glUseProgram(unlit_.id());
    glUniformMatrix4fv(unlitU_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(unlitU_.cameraPos, 1, glm::value_ptr(cam.position));
    glUniform3fv(unlitU_.fogColour, 1, glm::value_ptr(fogSq));
    glUniform1f(unlitU_.fogDensity, std::max(frame.fogDensity, 0.0f));
    glUniform1i(unlitU_.texture, 0);
    const glm::vec4 fullUv(0.0f, 0.0f, 1.0f, 1.0f);
    glUniform4fv(unlitU_.uvRect, 1, glm::value_ptr(fullUv));
    glUniform1f(unlitU_.cornerRadius, 0.0f);
    // The remembered state has to match GL at this point: unlit_ was just made current, and the
    // rest is cleared so that nothing from an earlier frame is relied on.
    boundProgram_ = unlit_.id();
    boundVao_ = 0;
    boundMaterial_ = nullptr;
    boundScissor_ = glm::ivec4(0);
    targetSize_ = {width, height};

    // Has to run before DrawItems, and uses the same matrix as the shaders so that culling agrees
    // with what is drawn.
    BuildSortList(frame, viewProj);
    CheckGlErrors("frame set-up");
    // Opaque items go first so that their depth is in place when blended items and particles are
    // drawn over them.
    DrawItems(frame, false);
    CheckGlErrors("opaque pass");
    DrawItems(frame, true);
    CheckGlErrors("blended pass");
    ApplyViewRect(glm::vec4(-1.0f, -1.0f, 1.0f, 1.0f));
    stats_.particles = particles_->Draw(frame.particles, view, proj, fogSq,
                                        std::max(frame.fogDensity, 0.0f), &stats_.drawCalls);
    CheckGlErrors("particle pass");
    // The passes from here on use their own programs and vertex arrays, so the remembered ones no
    // longer hold.
    boundProgram_ = 0;
    boundVao_ = 0;

    if (scaled) {
        upscale_->Draw(target_->colourTexture(), width, height, drawable_.x, drawable_.y,
                       smoothEdges_);
        ++stats_.drawCalls;
        ++stats_.triangles;
        CheckGlErrors("upscale pass");
    }
    // Drawn last and at the drawable's own size, so the UI stays sharp whatever the scale of the
    // 3D pass.
    stats_.uiQuads = ui_->Draw(frame.ui, drawable_.x, drawable_.y, &Renderer::LookupForUi, this);
    stats_.drawCalls += stats_.uiQuads;
    CheckGlErrors("UI pass");
    // Each particle and each UI quad is a two-triangle fan.
    stats_.triangles += 2 * (stats_.particles + stats_.uiQuads);
    glBindVertexArray(0);
    boundVao_ = 0;
    boundProgram_ = 0;
}

// Reads the window's back buffer, so call it after Render and before the swap, which leaves that
// buffer's contents undefined. The size is the one Init or Render last stored.
bool Renderer::ReadPixels(std::vector<std::uint8_t>* rgba, int* width, int* height) {
    if (!window_ || !rgba || drawable_.x <= 0 || drawable_.y <= 0) return false;
    const int w = drawable_.x, h = drawable_.y;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    rgba->resize(row * h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
    // GL's first row is the bottom of the picture.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards; with 5 rows, 0 and 4 then 1 and 3 change places, and row
    // 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* a = rgba->data() + row * y;
        std::uint8_t* b = rgba->data() + row * (h - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // Forces full opacity, since the alpha left in the back buffer by drawing is not part of the
    // picture.
    for (std::size_t i = 3; i < rgba->size(); i += 4) (*rgba)[i] = 255;
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(&pixels, &w, &h)) {
        Log::Line("Screenshot: nothing rendered yet, not writing " + path);
        return false;
    }
    // The surface uses the vector's memory without copying it, so pixels has to live until the
    // surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Line(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Log::Line("Screenshot: cannot write " + path + ": " + IMG_GetError());
    return ok;
}

}  // namespace lh
