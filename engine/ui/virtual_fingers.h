#pragma once
// Scripted fingers for QA runs (the input script's `drag`): each one goes down, moves in a
// straight line at an even pace over its duration and lifts, through the same TouchRouter as a
// real finger, so it works the look pad, the stick and the buttons alike, headless too.
// Positions are on the 1280x720 reference canvas and map to the screen proportionally, so
// (1280, 720) is always the bottom-right corner.
#include <vector>

#include "engine/math/math.h"

namespace lh {

class TouchRouter;

class VirtualFingers {
public:
    static constexpr Vec2 kReferenceSize{1280, 720};

    explicit VirtualFingers(TouchRouter& router) : router_(router) {}

    // Puts a finger down at `from` now; it reaches `to` `seconds` later and lifts there.
    void Drag(Vec2 from, Vec2 to, double seconds);
    // Moves every finger that was down before this frame by `frameSeconds`; call after the
    // frame's events and before the router's EndEvents.
    void Step(double frameSeconds);
    // The drawable size in pixels the reference canvas maps onto.
    void SetScreen(Vec2 screenPx) { screen_ = screenPx; }
    bool busy() const { return !fingers_.empty(); }

private:
    struct Finger {
        int pointer;
        Vec2 from, to;
        double seconds, elapsed;
        bool fresh;  // went down this frame
    };
    Vec2 ToScreen(Vec2 reference) const { return reference / kReferenceSize * screen_; }

    TouchRouter& router_;
    std::vector<Finger> fingers_;
    Vec2 screen_ = kReferenceSize;
    int nextPointer_ = kFirstPointer;
    static constexpr int kFirstPointer = 1000;  // clear of real fingers' ids
};

}  // namespace lh
