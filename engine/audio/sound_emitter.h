#pragma once
// A sound emitter on a scene object: plays clips at the object's place and keeps them there
// while it moves (a carried baby, a door, the player's feet). Overlapping one-shots are allowed
// (a footstep may start while the previous one still rings); its volume and mute let a scene
// quieten one object's sounds.
#include <string>
#include <string_view>

#include "engine/audio/clip.h"
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace lh {

class SoundEmitter : public Component {
public:
    float volume = 1.0f;  // 0..1, multiplies every sound it plays
    bool mute = false;
    Vec3 offset{0};  // where on the object its sounds come from, in the object's frame

    // Starts `clip` once at volume × `volumeScale`. Does nothing while muted, disabled or
    // inactive in the hierarchy. Returns the voice's ticket (0 when nothing played).
    int PlayOneShot(const Clip& clip, float volumeScale = 1.0f);
    // Starts the bank's clip `id` the same way (a looping clip plays until stopped).
    int Play(std::string_view id, float volumeScale = 1.0f);

    // Sounds started so far, and the id of the last one (dumps and tests).
    int playCount() const { return playCount_; }
    const std::string& lastClipId() const { return lastClipId_; }

    void DumpTo(nlohmann::json& objectRecord) const override;

private:
    int playCount_ = 0;
    std::string lastClipId_;
};

// Plays `id` from `object`'s emitter (its volume and mute apply), or else at the object's place,
// following it.
int PlayFromObject(std::string_view id, GameObject& object);

}  // namespace lh
