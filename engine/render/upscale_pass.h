#pragma once
// Puts the 3D pass's picture on the window: one full-screen triangle that stretches the
// offscreen colour to the back buffer and, with edge smoothing on, softens its stair-stepped
// edges on the way (a fast approximate anti-aliasing filter that works on the picture as drawn,
// at the 3D pass's own pixel size). The UI is drawn over it straight after, on the same target,
// at the window's own resolution.
#include <string>

#include "engine/render/shader_program.h"

namespace lh {

class UpscalePass {
public:
    UpscalePass() = default;
    ~UpscalePass();
    UpscalePass(const UpscalePass&) = delete;
    UpscalePass& operator=(const UpscalePass&) = delete;

    bool Init(std::string* error);
    void Release();
    // Draws `colourTexture` (srcWidth x srcHeight) over the whole back buffer of
    // dstWidth x dstHeight, leaving it bound.
    void Draw(unsigned colourTexture, int srcWidth, int srcHeight, int dstWidth, int dstHeight,
              bool smoothEdges);

private:
    ShaderProgram program_;
    int uColour_ = -1, uTexel_ = -1, uSmooth_ = -1;
    unsigned vao_ = 0;
};

}  // namespace lh
