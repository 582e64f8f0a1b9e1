#pragma once
// The offscreen colour + depth target the 3D pass draws into; its colour is a texture, which
// UpscalePass puts on the window's back buffer.
namespace lh {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)allocates to the given pixel size when it changed; false if the FBO is incomplete.
    bool Ensure(int width, int height);
    void Release();
    // Binds for drawing and sets the viewport.
    void Bind() const;
    // The colour as a linearly filtered, edge-clamped texture.
    unsigned colourTexture() const { return colour_; }

    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace lh
