#pragma once
// The script of level two ("Scene2"): the bottle sets off the kitchen event, the diaper flies
// through the house, bedtime, then TV wins the level.
#include <vector>

#include "game/story/level_script.h"

namespace lh {

class DoorHandler;
class SwitchLightHandler;
class BabyController;

class LevelTwoManager : public LevelScript {
public:
    std::vector<Handle<GameObject>> diaperPositions;  // 8 waypoints
    Handle<BabyController> babyController;
    Handle<SwitchLightHandler> kitchenLightsSCRP;
    Vec3 babyTVPosition{-1.56f, 0.33f, 2.63f};
    Vec3 babyTVRotation{0, 180, 0};

    LevelTwoManager();
    // The win: panel, review prompt, and after 2 s the next level saved and loaded.
    void TriggerLevelTwoWin();
    // The bottle's event: lights, the kitchen door slammed and locked, the baby at the TV.
    void TriggerSpecialEventOne();
    // The diaper's event: it flies along diaperPositions, opening the nursery on the way.
    void TriggerSpecialEventTwo(GameObject& diaperTR);
    // Seconds the flying diaper takes between two points (1.5 metres per second).
    static float TravelDuration(const Vec3& from, const Vec3& to);

private:
    // Flies the diaper along leg `leg` (0-7); each leg's completion starts the next.
    void StartDiaperLeg(const Handle<GameObject>& diaper, int leg);
    Vec3 Waypoint(int i) const;
    void OpenTheNurseryForTheDiaper();
    // The flight is over: a diaper nobody caught lies as a loose item again.
    void LandTheDiaper(const Handle<GameObject>& diaper);
    bool diaperWasKinematic_ = false;
};

}  // namespace lh
