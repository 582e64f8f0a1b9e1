#pragma once
// The offscreen colour + depth target the 3D pass draws into when the render scale is below 1;
// it is stretched onto the window's back buffer with a linear blit.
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
    // Copies the colour to the default framebuffer, filling dstWidth x dstHeight.
    void BlitToBackBuffer(int dstWidth, int dstHeight) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace lh
