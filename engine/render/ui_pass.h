#pragma once
// Draws the UiQuad overlay in list order on the back buffer at full resolution, with the unlit
// program: tinted, optionally textured, optionally rounded rectangles.
#include <span>

#include "engine/render/frame_data.h"
#include "engine/render/shader_program.h"

namespace lh {

class UiPass {
public:
    // Maps a TextureId to a GL texture name (0 for none or unknown).
    using TextureLookup = unsigned (*)(const void* context, TextureId id);

    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // `unlit` must outlive the pass.
    void Init(const ShaderProgram& unlit);
    void Release();
    // Returns the number of quads drawn.
    int Draw(std::span<const UiQuad> quads, int width, int height, TextureLookup lookup,
             const void* context);

private:
    const ShaderProgram* program_ = nullptr;
    int uModel_ = -1, uViewProj_ = -1, uUvRect_ = -1, uBaseColour_ = -1, uUseTexture_ = -1,
        uUseVertexColour_ = -1, uTexture_ = -1, uRectSize_ = -1, uCornerRadius_ = -1,
        uFogDensity_ = -1;
    unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace lh
