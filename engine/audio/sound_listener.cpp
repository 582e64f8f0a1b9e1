/*
 * Makes the owning object, not the component, Audio's listener from Awake until OnDestroy.
 */
#include "engine/audio/sound_listener.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"

namespace lh {

void SoundListener::Awake() { Audio::SetListener(&gameObject()); }

void SoundListener::OnDestroy() { Audio::ForgetListener(&gameObject()); }

}  // namespace lh
