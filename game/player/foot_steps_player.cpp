/*
 * Turns walking time into footstep sounds. The constructor collects the clips, Start finds the
 * player and the emitter on the same object, and Update adds up frame time while the player walks,
 * playing at most one random clip per frame when a full second is reached.
 */
#include "game/player/foot_steps_player.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/sound_emitter.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/player/player_controller.h"
#include "game/sounds/sound_ids.h"

namespace lh {

FootStepsPlayer::FootStepsPlayer() {
    const SoundBank& bank = Audio::bank();
    // Ids the bank lacks are skipped, so a position in footSteps need not equal the footstep
    // number.
    for (int i = 0; i < sounds::kFootstepCount; ++i)
        if (const Clip* clip = bank.Find(sounds::FootstepId(i))) footSteps.push_back(clip);
}

void FootStepsPlayer::Start() {
    player = GetComponent<PlayerController>();
    stepEmitter = GetComponent<SoundEmitter>();
    const std::string& name = gameObject().name();
    if (!player) Log::Line("FootStepsPlayer on \"" + name + "\": no PlayerController, silent");
    if (!stepEmitter) Log::Line("FootStepsPlayer on \"" + name + "\": no SoundEmitter, silent");
    if (footSteps.size() < 2)
        Log::Line("FootStepsPlayer on \"" + name + "\": fewer than two footstep clips, silent");
}

void FootStepsPlayer::Update() {
    if (!player || !player->playerIsWalking) return;
    stepTimer += Time::deltaTime();
    if (stepTimer < kStepSeconds) return;
    // Keeps the excess: at 1.25 s the timer goes on from 0.25. A long frame that brings it to 2.5
    // leaves 0.5 and plays one step, not two.
    stepTimer = std::fmod(stepTimer, kStepSeconds);
    if (footSteps.size() < 2) return;
    const int index = Random::Range(1, static_cast<int>(footSteps.size()));
    const Clip* clip = footSteps[static_cast<size_t>(index)];
    if (!clip || !stepEmitter) return;
    stepEmitter->PlayOneShot(*clip);
    Trace::Emit("footstep", {{"clip", clip->id}, {"index", index}});
}

}  // namespace lh
