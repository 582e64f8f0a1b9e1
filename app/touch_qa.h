#pragma once
// The input script's finger: `drag X0 Y0 X1 Y1 SECONDS` puts a virtual finger down at (X0, Y0)
// on the 1280x720 reference canvas, moves it in a straight line to (X1, Y1) over SECONDS and
// lifts it, through the run's touch router (headless too).
namespace lh {
class VirtualFingers;
}

namespace lh::app {
void RegisterTouchQaCommands(VirtualFingers& fingers);
}  // namespace lh::app
