#pragma once
// Plays a footstep clip on the body's sound emitter at every full second of walking time. The
// count carries over pauses in walking, so a stop does not restart it.
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/component.h"

namespace lh {

class SoundEmitter;
class PlayerController;

class FootStepsPlayer : public Component {
public:
    // Walking time between two steps, seconds.
    static constexpr float kStepSeconds = 1.0f;

    // Footstep sounds; entry 0 is never played, so fewer than two entries play nothing. Defaults
    // to the bank's footstep clips.
    std::vector<const Clip*> footSteps;
    SoundEmitter* stepEmitter = nullptr;  // on the same object; looked up at scene start
    PlayerController* player = nullptr;   // on the same object; looked up at scene start
    float stepTimer = 0;                  // walking seconds since the last step

    FootStepsPlayer();
    void Start() override;
    void Update() override;
};

}  // namespace lh
