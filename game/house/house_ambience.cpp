/*
 * Keeps a set of background voices matching the state of the scene. Every Update first advances
 * the duck and the fridge check, then Apply compares each bed with its voice and starts, stops or
 * re-levels it. Between updates, a play listener watches the sounds being started and lowers the
 * shared duck level when one is a stinger.
 */
#include "game/house/house_ambience.h"

#include <algorithm>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/sounds/sound_ids.h"

namespace lh {

namespace {

// A stinger sinks the beds to this level for this long, then they come back over kDuckRelease.
constexpr float kDuckLevel = 0.25f;
constexpr float kDuckHoldSeconds = 4.0f;
constexpr float kDuckReleaseSeconds = 1.5f;
// The red-light scene sinks the everyday beds to this.
constexpr float kRedLightLevel = 0.3f;
// The fridge counts as moved this far from where it stood, metres.
constexpr float kFridgeMovedMetres = 0.05f;

bool IsStinger(std::string_view id) {
    return id == sounds::kSuperNatural || id == sounds::kHorrorAlerted ||
           id == sounds::kScarySurprise || id == sounds::kLaserBeam;
}

bool Active(const Handle<GameObject>& h) {
    const GameObject* o = h.get();
    return o && o->activeInHierarchy();
}

}  // namespace

void HouseAmbience::Start() {
    hum_.at = fridge;
    clockBed_.at = clock;
    tvBed_.at = tv;
    for (const Handle<GameObject>& w : windows) wind_.push_back({w});
    if (GameObject* f = fridge.get()) fridgeHome_ = f->position();
    // The listener holds a handle, not a bare pointer, so a call that arrives once the component
    // is gone does nothing.
    listener_ = Audio::AddPlayListener([self = HandleTo(this)](std::string_view id) {
        if (HouseAmbience* a = self.get()) a->OnSoundPlayed(id);
    });
    Apply();
}

void HouseAmbience::OnDestroy() {
    if (listener_) Audio::RemovePlayListener(listener_);
    listener_ = 0;
    for (Bed* b : {&hum_, &clockBed_, &tvBed_, &red_}) Audio::StopVoice(b->ticket);
    for (Bed& b : wind_) Audio::StopVoice(b.ticket);
}

void HouseAmbience::OnSoundPlayed(std::string_view id) {
    if (!IsStinger(id)) return;
    // A stinger during a hold or release starts the full hold again; holds do not add up.
    duckHold_ = kDuckHoldSeconds;
    duck_ = kDuckLevel;
}

void HouseAmbience::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (duckHold_ > 0) {
        duckHold_ = std::max(0.0f, duckHold_ - dt);
    } else if (duck_ < 1) {
        // Rises by 0.75 / 1.5 = 0.5 a second, so from 0.25 the beds are back at 1 after 1.5
        // seconds, 5.5 after the stinger.
        duck_ = std::min(1.0f, duck_ + dt * (1 - kDuckLevel) / kDuckReleaseSeconds);
    }
    // Once set, the flag stays set, so putting the fridge back does not bring the hum back.
    if (!fridgeMoved_)
        if (const GameObject* f = fridge.get())
            fridgeMoved_ = glm::length(f->position() - fridgeHome_) > kFridgeMovedMetres;
    Apply();
}

void HouseAmbience::Apply() {
    // Which beds should play, and how loud, before the stingers' duck.
    GameObject* redAt = nullptr;
    for (const Handle<GameObject>& r : redLights)
        if (Active(r)) redAt = r.get();
    const float everyday = redAt ? kRedLightLevel : 1.0f;

    auto keep = [this](Bed& bed, std::string_view id, bool wanted, float level) {
        GameObject* at = bed.at.get();
        // A wanted bed whose voice has ended counts as not playing and is started afresh on this
        // pass.
        const bool playing = Audio::VoicePlaying(bed.ticket);
        if (!wanted || !at) {
            if (playing) Audio::StopVoice(bed.ticket);
            bed.ticket = 0;
            return;
        }
        // The two reductions multiply: an everyday bed under red lights during a stinger plays at
        // 0.3 * 0.25 = 0.075.
        const float volume = level * duck_;
        if (!playing) {
            bed.ticket = Audio::PlayFrom(id, *at, volume);
            bed.volume = volume;
        } else if (volume != bed.volume) {
            Audio::SetVoiceVolume(bed.ticket, volume);
            bed.volume = volume;
        }
    };
    keep(hum_, sounds::kFridgeHum, !fridgeMoved_, everyday);
    keep(clockBed_, sounds::kClockTick, true, everyday);
    keep(tvBed_, sounds::kTvMurmur, Active(tv), everyday);
    for (Bed& w : wind_) keep(w, sounds::kWindAtWindows, true, everyday);
    red_.at = redAt ? redAt->handle() : Handle<GameObject>();
    // Without a red light, keep is not called for this bed, so its voice has to be stopped here.
    if (red_.ticket && Audio::VoicePlaying(red_.ticket) && !redAt) {
        Audio::StopVoice(red_.ticket);
        red_.ticket = 0;
    }
    // Full level, not the everyday one, though the duck still applies.
    if (redAt) keep(red_, sounds::kRedLightBed, true, 1.0f);
}

}  // namespace lh
