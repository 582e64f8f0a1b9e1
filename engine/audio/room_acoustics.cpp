/*
 * Registers the scene's room model with Audio in Awake and withdraws it in OnDestroy.
 */
#include "engine/audio/room_acoustics.h"

#include "engine/audio/audio.h"

namespace lh {

void RoomAcoustics::Awake() { Audio::SetAcoustics(this); }

void RoomAcoustics::OnDestroy() { Audio::ForgetAcoustics(this); }

}  // namespace lh
