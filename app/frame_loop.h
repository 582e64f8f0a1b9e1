#pragma once
// The frame loop, the one part of the run that differs by platform. Desktops loop until the
// run ends; in the browser the page owns the loop (emscripten_set_main_loop, no blocking), so
// frames run from its animation callback and the run's end is reported to the page.
#include <functional>

namespace lh::app {

struct FrameLoop {
    // One frame, drawn and shown when `draw` (else simulated only); false when the run ends.
    std::function<bool(bool draw)> frame;
    std::function<int()> finish;      // once after the last frame; the exit code
    std::function<void(bool)> pageVisible;  // the page was hidden (false) or shown (true)
    // Fixed-step runs (--fast): the browser runs several frames a callback, as many as fit in
    // one display frame, so they are not held to the display's rate, and draws only a few of
    // them (a software WebGL can take longer to draw a frame than to simulate dozens).
    bool batchFrames = false;
};

// Runs `loop`. Desktops return its exit code; the browser returns 0 at once and the frames
// run afterwards.
int RunFrameLoop(FrameLoop loop);
// False where a frame must never block (the browser): waits become "try again next frame".
bool FrameLoopCanWait();

}  // namespace lh::app
