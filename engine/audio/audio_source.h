#pragma once
// A sound emitter on a scene object: plays clips as one-shots at its own volume. Overlapping
// one-shots are allowed (a footstep may start while the previous one still rings). The mix is
// not positional; the emitter exists so a scene can mute or quieten one object's sounds.
#include <string>

#include "engine/audio/clip.h"
#include "engine/core/component.h"

namespace lh {

class AudioSource : public Component {
public:
    float volume = 1.0f;  // 0..1, multiplies every one-shot
    bool mute = false;

    // Starts `clip` once at volume × `volumeScale`. Does nothing while muted, disabled or
    // inactive in the hierarchy.
    void PlayOneShot(const Clip& clip, float volumeScale = 1.0f);

    // One-shots started so far, and the id of the last one (dumps and tests).
    int playCount() const { return playCount_; }
    const std::string& lastClipId() const { return lastClipId_; }

    void DumpTo(nlohmann::json& objectRecord) const override;

private:
    int playCount_ = 0;
    std::string lastClipId_;
};

}  // namespace lh
