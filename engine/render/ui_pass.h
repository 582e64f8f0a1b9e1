#pragma once
// Draws the UiQuad overlay in list order on the back buffer at full resolution: tinted,
// optionally textured, optionally rounded rectangles. Each of the four combinations has a
// program of its own (built on first use), so a plain panel pays for no texture fetch and a
// line of text for no rounded-corner distance: a software rasteriser runs both sides of a
// branch on every pixel.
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

    // Builds the plain program (the others come on first use); false with the driver's log.
    bool Init(std::string* error);
    void Release();
    // Returns the number of quads drawn.
    int Draw(std::span<const UiQuad> quads, int width, int height, TextureLookup lookup,
             const void* context);

private:
    // Bit 0: textured; bit 1: rounded.
    static constexpr int kKinds = 4;
    struct Program {
        ShaderProgram program;
        bool failed = false;
        int model = -1, uvRect = -1, colour = -1, texture = -1, rectSize = -1, cornerRadius = -1;
    };
    // The program for `kind`, built on first use; nullptr when it does not build.
    Program* Use(int kind);

    Program programs_[kKinds];
    unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace lh
