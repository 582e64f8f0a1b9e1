#pragma once
// A particle effect as game state: played and stopped by the game, drawn by the renderer from
// its preset name (the renderer's scene glue maps presets to emitter settings).
#include <string>

#include "engine/core/component.h"

namespace lh {

class ParticleEffect : public Component {
public:
    std::string preset;  // which emitter the renderer builds, e.g. "Puff", "Sparkles"
    bool looping = false;

    void Play() {
        playing_ = true;
        ++playCount_;
    }
    void Stop() { playing_ = false; }
    // True from Play until Stop; a one-shot effect keeps the flag until stopped or replayed,
    // the renderer lets its particles run out.
    bool isPlaying() const { return playing_; }
    // How many times Play was called (the renderer restarts the emitter when it changes).
    int playCount() const { return playCount_; }

    void DumpTo(nlohmann::json& rec) const override;

private:
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace lh
