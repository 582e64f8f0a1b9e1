#pragma once
// The checklist in the top-left corner fades while it would hide the baby or the highlighted
// task's object: when any of its parts (the centres of its colliders, or its pivot) lies on
// screen under the panel, the panel eases to `fadedAlpha`, and back once it is clear. On a
// phone's short screen a player looking down saw the baby a few steps ahead vanish under it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace lh {

class Camera;
class Canvas;
class GameObject;
class TaskHints;
class UiFade;

class ChecklistStepAside : public Component {
public:
    Handle<Camera> view;
    Handle<Canvas> canvas;
    Handle<GameObject> panel;                 // the checklist panel; it gets its fade at Start
    std::vector<Handle<GameObject>> watched;  // the baby
    Handle<TaskHints> hints;                  // and what the highlighted line needs
    float fadedAlpha = 0.25f;
    float fadeSeconds = 0.2f;  // from one alpha to the other

    void Start() override;
    void Update() override;

    // Whether something watched stood under the panel at the last frame.
    bool covering() const { return covering_; }

private:
    // Whether any part of `o` is on screen inside `rect` (layout units).
    bool UnderPanel(const GameObject& o) const;
    Handle<UiFade> fade_;
    bool covering_ = false;
};

}  // namespace lh
