/*
 * Starts clips through Audio at the owning object, scaled by the emitter's volume. A muted or
 * inactive emitter returns 0 before anything is played or counted.
 */
#include "engine/audio/sound_emitter.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"

namespace lh {

int SoundEmitter::PlayOneShot(const Clip& clip, float volumeScale) {
    if (mute || !isActiveAndEnabled()) return 0;
    // The product is clamped, not each factor: volume 0.8 with scale 2 gives 1.6, played at 1.
    const int ticket =
        Audio::PlayClip(clip, std::clamp(volume * volumeScale, 0.0f, 1.0f), &gameObject(), offset);
    ++playCount_;
    lastClipId_ = clip.id;
    return ticket;
}

int SoundEmitter::Play(std::string_view id, float volumeScale) {
    if (mute || !isActiveAndEnabled()) return 0;
    const int ticket =
        Audio::PlayFrom(id, gameObject(), std::clamp(volume * volumeScale, 0.0f, 1.0f), offset);
    ++playCount_;
    lastClipId_ = std::string(id);
    return ticket;
}

void SoundEmitter::DumpTo(nlohmann::json& objectRecord) const {
    objectRecord["soundEmitter"] = {{"volume", volume}, {"mute", mute}, {"plays", playCount_}};
}

int PlayFromObject(std::string_view id, GameObject& object) {
    // A muted emitter's 0 is returned as it is, so muting an object does not fall back to Audio.
    if (auto* emitter = object.GetComponent<SoundEmitter>()) return emitter->Play(id);
    return Audio::PlayFrom(id, object);
}

}  // namespace lh
