#pragma once
// The SDL window with its OpenGL ES 3.0 context (engine/render/gl_api.h).
#include <string>

struct SDL_Window;

namespace lh {

struct GlWindowOptions {
    std::string title = "Lullaby House";
    int width = 1280;  // landscape by default
    int height = 720;
    bool fullscreen = false;  // desktop fullscreen
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // offscreen tests
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Initialises SDL video if needed, opens the window and makes a GLES 3.0 context current.
    // Returns false with a reason (no display, no GLES 3 driver); never aborts.
    bool Create(const GlWindowOptions& options, std::string* error);
    void Destroy();

    // Presents the back buffer.
    void Swap();
    // Turns vsync on or off; returns false when the driver refuses.
    bool SetVsync(bool on);

    SDL_Window* window() const { return window_; }
    bool valid() const { return context_ != nullptr; }
    // Size of the drawable in pixels (differs from the window size on high-DPI screens).
    void DrawableSize(int* w, int* h) const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
};

}  // namespace lh
