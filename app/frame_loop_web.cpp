// The browser's frame loop: the page calls back once a display frame (requestAnimationFrame
// through emscripten_set_main_loop, without ASYNCIFY: main returns and the runtime stays).
// The run's end goes to the page (Module.lhExited), which offers to start again; the page's
// visibility comes in through lh_page_visible, called by web/platform.js.
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <utility>

#include "app/frame_loop.h"

// Declared by web/library.js: keeps the JS functions SDL2's inline JS needs in the page.
extern "C" void lh_web_runtime_deps();

namespace lh::app {

namespace {
// A batch of fixed-step frames simulates for this long, then draws its last frame if the page
// has not shown one for kBatchDrawSeconds.
constexpr double kBatchMilliseconds = 40.0;
constexpr double kBatchDrawMilliseconds = 500.0;

FrameLoop& Loop() {
    static FrameLoop loop;
    return loop;
}

bool gRunning = false;
double gLastDrawMs = -1e9;

void End() {
    emscripten_cancel_main_loop();
    gRunning = false;
    const int code = Loop().finish ? Loop().finish() : 0;
    Loop() = {};
    // What the run's end wrote (the settings store closes then) is copied to IndexedDB too.
    EM_ASM({
        if (Module.lhSyncData) Module.lhSyncData();
        if (Module.lhExited) Module.lhExited($0);
    }, code);
}

void OneCallback(void*) {
    FrameLoop& loop = Loop();
    if (!loop.batchFrames) {
        if (!loop.frame(true)) End();
        return;
    }
    const double start = emscripten_get_now();
    while (emscripten_get_now() - start < kBatchMilliseconds) {
        if (!loop.frame(false)) {
            End();
            return;
        }
    }
    const bool draw = emscripten_get_now() - gLastDrawMs >= kBatchDrawMilliseconds;
    if (draw) gLastDrawMs = emscripten_get_now();
    if (!loop.frame(draw)) End();
}
}  // namespace

int RunFrameLoop(FrameLoop loop) {
    lh_web_runtime_deps();
    Loop() = std::move(loop);
    gRunning = true;
    // 0 fps: the browser's display rate. No infinite loop is simulated: main returns.
    emscripten_set_main_loop_arg(&OneCallback, nullptr, 0, 0);
    return 0;
}

bool FrameLoopCanWait() { return false; }

}  // namespace lh::app

extern "C" EMSCRIPTEN_KEEPALIVE void lh_page_visible(int visible) {
    auto& loop = lh::app::Loop();
    if (lh::app::gRunning && loop.pageVisible) loop.pageVisible(visible != 0);
}

// The phone's Back (the page turns the browser's back navigation into this): the same key a
// phone's back button is on other platforms, through SDL's event queue into the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void lh_page_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
}
