#pragma once
// The id of every clip of the game's bank (game_sounds.cpp builds them). The story, the
// household and the captions name sounds only through these.
#include <string>
#include <string_view>

namespace lh::sounds {

// Handling items, switches, the baby's pick-up.
inline constexpr std::string_view kPickingItem = "PickingItem";
inline constexpr std::string_view kDoorOpen = "DoorOPEN";
inline constexpr std::string_view kDoorClose = "DoorCLOSE";
inline constexpr std::string_view kFartAfterEat = "FartAfterEat";
// The baby's voice.
inline constexpr std::string_view kBabyCallMommy = "BabyCallMommy";
inline constexpr std::string_view kBabyIsCrying = "BabyIsCrying";
inline constexpr std::string_view kBabyLaughing = "babyLaauughing";
// The supernatural events' stingers.
inline constexpr std::string_view kSuperNatural = "superNatural";
inline constexpr std::string_view kHorrorAlerted = "HorrorAlerted";
inline constexpr std::string_view kScarySurprise = "scarySurprise";
inline constexpr std::string_view kLaserBeam = "laserbeaam";
// Looped ambience beds, each placed in its room.
inline constexpr std::string_view kFridgeHum = "ambFridgeHum";
inline constexpr std::string_view kClockTick = "ambClock";
inline constexpr std::string_view kWindAtWindows = "ambWind";
inline constexpr std::string_view kTvMurmur = "ambTvMurmur";
inline constexpr std::string_view kRedLightBed = "ambRedLight";

// Footstep clips are "footstep0" .. "footstep<kFootstepCount-1>".
inline constexpr int kFootstepCount = 3;
inline constexpr std::string_view kFootstepIds[kFootstepCount] = {"footstep0", "footstep1",
                                                                  "footstep2"};
// The footstep id for `variant` (wrapped into range).
inline std::string FootstepId(int variant) {
    return std::string(
        kFootstepIds[((variant % kFootstepCount) + kFootstepCount) % kFootstepCount]);
}

}  // namespace lh::sounds
