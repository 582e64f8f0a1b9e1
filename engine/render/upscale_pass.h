#pragma once
// Puts the 3D pass's picture on the window: one full-screen triangle that stretches the
// offscreen colour to the back buffer and, with edge smoothing on, softens its stair-stepped
// edges on the way (a filter on the picture as drawn that blends along steep brightness edges,
// a 3D-pass pixel either way). The UI is drawn over it straight after, on the same target,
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
    ShaderProgram plain_, smooth_;
    bool plainFailed_ = false;
    int plainColour_ = -1, smoothColour_ = -1, smoothTexel_ = -1;
    unsigned vao_ = 0;
};

}  // namespace lh
