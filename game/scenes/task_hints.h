#pragma once
// Shows the player what the next task needs: while a checklist line (or a group without lines)
// is highlighted, a soft warm pulse glows around the scene object it names. The glow follows
// the object (a carried item, the baby) and waits while the object is hidden. "Settings.TaskHints"
// 0 switches it off. It reads the checklist's states and changes none of them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/particle_sim.h"
#include "engine/ui/text.h"

namespace lh {

class ParticleSystem;

class TaskHints : public Component {
public:
    struct Hint {
        Handle<Text> task;          // a checklist line or group title
        Handle<GameObject> target;  // what that task needs
    };
    std::vector<Hint> hints;      // in checklist order: the first highlighted one glows
    Handle<ParticleSystem> glow;  // the pulse, on an object of its own

    void Update() override;

    // The object glowing now (null when none).
    GameObject* glowing() const { return shown_.get(); }

private:
    Handle<GameObject> shown_;
    float shownRadius_ = 0;
};

// The glow's look for an object of bounding radius `radius` (metres).
ParticleSettings TaskHintGlowSettings(float radius);

}  // namespace lh
