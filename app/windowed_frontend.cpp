#include "app/windowed_frontend.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/core/app_events.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/os/data_dir.h"
#include "engine/render/render_system.h"

namespace lh::app {

WindowedFrontend::WindowedFrontend(World& world, TouchRouter& router)
    : world_(world), router_(router) {
    input_.onPointer = [this](const PointerEvent& e) {
        const Vec2 at(e.x, e.y);
        switch (e.phase) {
            case PointerEvent::Phase::Down: return router_.PointerDown(e.pointer, at);
            case PointerEvent::Phase::Move: router_.PointerMove(e.pointer, at); break;
            case PointerEvent::Phase::Up: router_.PointerUp(e.pointer, at); break;
        }
        return false;
    };
    input_.onFocusLost = [this] {
        router_.ReleaseAll();
        AppEvents::RaiseFocusLost();
    };
    input_.onFocusGained = [] { AppEvents::RaiseFocusGained(); };
    // The mouse is captured only while the 3D view is what the player plays with: not while
    // paused (time held), nor while a panel, card or menu covers the view's centre.
    input_.captureAllowed = [this] {
        const Vec2 size = drawableSize();
        return world_.timeScale() > 0 && router_.ViewAt(size * 0.5f);
    };
    input_.viewAt = [this](float x, float y) { return router_.ViewAt({x, y}); };
}

WindowedFrontend::~WindowedFrontend() {
    if (auto* rs = world_.GetSystem<RenderSystem>()) rs->SetRenderer(nullptr);
    ui_.Clear();
    if (renderer_.initialised()) renderer_.Shutdown();
    window_.Destroy();
    if (controllerStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool WindowedFrontend::Open(const Options& options, std::string* error) {
    // The phone's back key comes to the game as AC Back (Back routing) instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    GlWindowOptions wo;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.vsync;
    wo.resizable = true;
    // Phones stay in landscape; the hint is read when the window is made.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (!window_.Create(wo, error)) return false;
    if (!renderer_.Init(window_.window(), error)) return false;
    // Touches are handled as fingers; do not also get them as mouse clicks (and vice versa).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    controllerStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllerStarted_) Log::Line(std::string("no game controllers: ") + SDL_GetError());
    world_.GetOrAddSystem<RenderSystem>().SetRenderer(&renderer_);
    return true;
}

void WindowedFrontend::PumpEvents() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    window_.DrawableSize(&dw, &dh);
    SDL_GetWindowSize(window_.window(), &ww, &wh);
    input_.SetScreen(dw, dh, ww, wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.Handle(e);
}

void WindowedFrontend::EndEvents(float frameSeconds) {
    // A capture ended by a panel comes back when the panel goes, but not in another scene.
    if (world_.activeScene() != scene_) {
        scene_ = world_.activeScene();
        input_.ForgetCapture();
    }
    input_.EndEvents(frameSeconds);
}

Vec2 WindowedFrontend::drawableSize() const {
    int w = 0, h = 0;
    window_.DrawableSize(&w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void WindowedFrontend::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_.window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Line(std::string("fullscreen: ") + SDL_GetError());
}

void WindowedFrontend::Render() {
    int w = 0, h = 0;
    window_.DrawableSize(&w, &h);
    world_.GetOrAddSystem<RenderSystem>().BuildFrame(world_, frame_, w, h);
    frame_.ui.clear();
    ui_.AppendWorld(renderer_, world_, {w, h}, frame_);
    renderer_.Render(frame_);
}

void WindowedFrontend::Draw() {
    Render();
    if (input_.TakeScreenshotRequest()) {
        const std::string path =
            DataDir::File("screenshot-" + std::to_string(world_.frameCount()) + ".png");
        if (renderer_.SaveScreenshot(path))
            Log::Line("Screenshot saved to: " + path);
        else
            Log::Line("Screenshot failed: " + path);
    }
}

bool WindowedFrontend::SaveScreenshot(const std::string& path) {
    Render();
    if (renderer_.SaveScreenshot(path)) return true;
    Log::Line("Screenshot failed: " + path);
    return false;
}

}  // namespace lh::app

namespace lh::app {

void WindowedFrontend::TraceVisible(const std::string& name) {
    GameObject* object = world_.Find(name);
    if (!object) {
        Log::Line("visible " + name + ": no object by that name");
        return;
    }
    std::vector<DrawItem> items;
    std::vector<const ParticleDraw*> particles;
    world_.GetOrAddSystem<RenderSystem>().CollectObject(*object, items, particles);
    const CoverageResult c = renderer_.MeasureCoverage(frame_, items, particles);
    Trace::Emit("visible",
                {{"object", name}, {"coverage", c.fraction()}, {"onScreen", c.pixels > 0}});
}

}  // namespace lh::app
