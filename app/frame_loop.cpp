/*
 * Runs frames back to back until one reports the end.
 */
#include "app/frame_loop.h"

namespace lh::app {

int RunFrameLoop(FrameLoop loop) {
    while (loop.frame(true)) {
    }
    return loop.finish();
}

bool FrameLoopCanWait() { return true; }

}  // namespace lh::app
