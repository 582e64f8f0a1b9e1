#pragma once
// The windowed side of a run: the GL window and renderer, SDL events into the bindings and
// the run's touch router, desktop mouse capture, and each frame's draw (3D through the
// RenderSystem, then every canvas). Headless runs never make one.
#include <memory>
#include <string>

#include "app/cli.h"
#include "engine/core/world.h"
#include "engine/input/sdl_input.h"
#include "engine/render/frame_data.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/ui/touch_router.h"
#include "engine/ui/ui_renderer.h"

namespace lh {
class World;
}

namespace lh::app {

class WindowedFrontend {
public:
    WindowedFrontend(World& world, TouchRouter& router);
    ~WindowedFrontend();
    WindowedFrontend(const WindowedFrontend&) = delete;
    WindowedFrontend& operator=(const WindowedFrontend&) = delete;

    // Opens the window (landscape, resizable) and the renderer; false with a reason.
    bool Open(const Options& options, std::string* error);
    // Applies the SDL events that arrived since the last frame.
    void PumpEvents();
    // After the frame's events and scripted fingers: publishes the mouse look over the coming
    // frame's `frameSeconds` and ends a mouse capture that is no longer allowed.
    void EndEvents(float frameSeconds);
    // Drawable size in pixels.
    Vec2 drawableSize() const;
    // The player's display settings: 3D render scale (<= 0 automatic) and desktop fullscreen.
    void SetRenderScale(float scale) { renderer_.SetRenderScale(scale); }
    void SetFullscreen(bool on);
    bool quitRequested() const { return input_.quitRequested(); }
    // The window's SDL bindings (the QA script's keys and focus go through them).
    SdlInput& input() { return input_; }
    // Draws the world as it is now; F12 saves a screenshot of it into the data folder.
    void Draw();
    // Shows the drawn frame (waits for the display with vsync).
    void Present() { window_.Swap(); }
    // What the last Draw submitted, and the scale its 3D pass was drawn at.
    const RenderStats& renderStats() const { return renderer_.stats(); }
    float renderScale() const { return renderer_.renderScale(); }
    // Draws once more and writes that frame to `path` (the exit screenshot).
    bool SaveScreenshot(const std::string& path);
    // Coverage of the object named `name` (with its children) in the frame last drawn: the
    // `visible` trace record, or a log line when there is no such object.
    void TraceVisible(const std::string& name);

private:
    void Render();

    World& world_;
    GlWindow window_;
    Renderer renderer_;
    UiRenderer ui_;
    SdlInput input_;
    TouchRouter& router_;
    FrameData frame_;
    const SceneInfo* scene_ = nullptr;  // the scene of the last EndEvents
    int focusListener_ = 0;
    bool controllerStarted_ = false;
};

}  // namespace lh::app
