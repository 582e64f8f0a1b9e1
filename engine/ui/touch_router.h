#pragma once
// Routes pointers (touch fingers, the mouse as one more finger) to the widgets of the world's
// canvases. A pointer that goes down belongs to the topmost active widget under it that takes
// pointers (canvases of higher sortOrder first, then the later in draw order) until it goes
// up, so walking and looking work with two fingers at once and a finger that starts on a
// button stays with it. Positions are window pixels; hit-testing is in layout units, so it
// works the same headless.
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace lh {

class Canvas;
class PointerTarget;
class World;

class TouchRouter {
public:
    explicit TouchRouter(World& world) : world_(world) {}

    // True when a widget took the pointer (false: it fell through to the 3D view).
    bool PointerDown(int pointer, Vec2 screenPx);
    void PointerMove(int pointer, Vec2 screenPx);
    void PointerUp(int pointer, Vec2 screenPx);
    // Lets go of every pointer without clicks (focus loss, app in background).
    void ReleaseAll();
    // After the frame's events, before the input latch: releases pointers of widgets that were
    // hidden or disabled meanwhile and lets widgets publish per-frame values (look rates over
    // `frameSeconds`, the unscaled length of the coming frame).
    void EndEvents(float frameSeconds);
    // True when a pointer going down at `screenPx` would reach a target that stands for the 3D
    // view (no panel, button or blocker above it there).
    bool ViewAt(Vec2 screenPx) const;
    bool owns(int pointer) const { return captures_.count(pointer) > 0; }

private:
    // Releases pointers of widgets hidden or disabled since they went down.
    void ReleaseHidden();
    struct Capture {
        Handle<PointerTarget> target;
        Handle<Canvas> canvas;
    };
    // Active canvases, topmost first.
    std::vector<Canvas*> Canvases() const;
    // The topmost target that takes a pointer at `screenPx`, with its canvas.
    PointerTarget* TargetAt(Vec2 screenPx, Canvas** canvasOut) const;
    World& world_;
    std::unordered_map<int, Capture> captures_;
};

}  // namespace lh
