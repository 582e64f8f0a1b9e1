#pragma once
// Shows the player what the next task needs: while a checklist line (or a group without lines)
// is highlighted, the scene object it names is drawn with a warm rim round its outline that
// pulses softly. The rim follows the object (a carried item, the baby) and waits while the
// object is hidden. "Settings.TaskHints" 0 switches it off. It reads the checklist's states and
// changes none of them.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/ui/text.h"

namespace lh {

class BabyController;

class TaskHints : public Component {
public:
    struct Hint {
        Handle<Text> task;          // a checklist line or group title
        Handle<GameObject> target;  // what that task needs
        // Its name, for an object the scene builds after the hints (an event volume): looked
        // up at Start when `target` is empty.
        std::string targetName = {};
    };
    std::vector<Hint> hints;  // in checklist order: the first highlighted one glows
    // Where the baby is laid (cot, desk, chair): a task that names one needs the baby in the
    // player's arms first, so while it is not carried the hint shows the baby instead.
    Handle<BabyController> baby;
    std::vector<Handle<GameObject>> babyPlaces;

    void Start() override;
    void Update() override;

    // The object glowing now (null when none).
    GameObject* glowing() const { return shown_.get(); }
    // What the highlighted task needs, shown in the house and hints switched on (null when
    // none); the edge arrow points at it.
    GameObject* target() const { return target_.get(); }

private:
    Handle<GameObject> shown_;
    Handle<GameObject> target_;
    float phase_ = 0;  // seconds into the pulse
};

// The rim's colour (squared, as the renderer adds it) `seconds` into the pulse.
Vec3 TaskHintRim(float seconds);

}  // namespace lh
