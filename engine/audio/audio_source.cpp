/*
 * Gates and scales an object's one-shots, hands them to the shared mixer with no place, and
 * reports a running tally.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"

namespace lh {

void AudioSource::PlayOneShot(const Clip& clip, float volumeScale) {
    if (mute || !isActiveAndEnabled()) return;
    // Volume 0.8 with scale 1.5 gives 1.2, clamped to 1.
    Audio::PlayClip(clip, std::clamp(volume * volumeScale, 0.0f, 1.0f));
    ++playCount_;
    lastClipId_ = clip.id;
}

void AudioSource::DumpTo(nlohmann::json& objectRecord) const {
    objectRecord["audioSource"] = {{"volume", volume}, {"mute", mute}, {"plays", playCount_}};
}

}  // namespace lh
