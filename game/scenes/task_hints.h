#pragma once
// Shows the player what the next task needs: while a checklist line (or a group without lines)
// is highlighted, the scene object it names is drawn with a warm rim round its outline that
// pulses softly. The rim follows the object (a carried item, the baby) and waits while the
// object is hidden. "Settings.TaskHints" 0 switches it off. It reads the checklist's states and
// changes none of them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/ui/text.h"

namespace lh {

class TaskHints : public Component {
public:
    struct Hint {
        Handle<Text> task;          // a checklist line or group title
        Handle<GameObject> target;  // what that task needs
    };
    std::vector<Hint> hints;  // in checklist order: the first highlighted one glows

    void Update() override;

    // The object glowing now (null when none).
    GameObject* glowing() const { return shown_.get(); }

private:
    Handle<GameObject> shown_;
    float phase_ = 0;  // seconds into the pulse
};

// The rim's colour (squared, as the renderer adds it) `seconds` into the pulse.
Vec3 TaskHintRim(float seconds);

}  // namespace lh
