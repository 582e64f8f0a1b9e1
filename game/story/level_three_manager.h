#pragma once
// The script of level three ("Scene3"): TV and the crying baby, bedtime, then the horror
// sequence. This holds its fields, level start and milestone rows.
#include <string>
#include <vector>

#include "engine/core/light.h"
#include "game/baby/particle_effect.h"
#include "game/story/level_script.h"

namespace lh {

class DoorHandler;
class FridgeHandler;
class MagicOrbHandler;
class BabyController;

class LevelThreeManager : public LevelScript {
public:
    Handle<GameObject> feedMeCanvas;
    Handle<GameObject> lightingsParentTR;
    Handle<ParticleEffect> fogInsideVFX;
    Handle<GameObject> playerTR;
    Handle<Light> bedroomLight;
    Handle<GameObject> bedroomRedLights, otherLevelRedLights;
    Handle<MagicOrbHandler> magicWandScript;
    Handle<GameObject> level3Canvas;
    Handle<FridgeHandler> fridgeScript;
    Handle<BabyController> babyController;
    Handle<Text> specialFakeText;

    // Fixed poses of the events: world positions and Euler angles in degrees.
    Vec3 babyOnTablePosition{1.85f, 0.45f, 0.1f};
    Vec3 babyOnTableRotation{0, 0, 0};
    Vec3 fridgeMovedPosition{1.65f, 1.76f, 3.25f};
    Vec3 fridgeMovedRotation{0, 180, 0};
    // In the kitchen's south-east corner, facing the lifted fridge across the fogged room (the
    // house's kitchen lies south of the hall, so the pose from the hall would face a corridor).
    Vec3 playerFridgeEventPosition{2.95f, 0.76f, 1.0f};
    Vec3 playerFridgeEventRotation{0, 330, 0};
    // The view's local Euler angles for the event: level, a little up at the fridge (the bottle's
    // pick-up left it looking down at the island).
    Vec3 viewFridgeEventRotation{-4, 0, 0};
    Vec3 babyScaryPosition{-5, 0.76f, 1.15f};
    Vec3 babyScaryRotation{0, 0, 0};
    Vec3 playerScaryPosition{-4.9f, 0.76f, 1.6f};
    Vec3 playerScaryRotation{-3.9f, 189.3f, -0.6f};
    Vec3 babyHealedPosition{-5, 0.81f, -1.35f};
    Vec3 babyHealedRotation{0, 0, 0};
    Vec3 babyFloatPosition{-5.05f, 3.58f, 3.75f};
    Vec3 babyFloatRotation{0, 70, 0};
    Vec3 babyFinalPosition{-4.24f, 3.55f, 0.33f};
    Vec3 babyFinalRotation{0, 340, 0};

    LevelThreeManager();
    // The ending, only at step 13: panel, level one saved at once, review prompt, and after
    // 5 s the main menu.
    void TriggerLevelThreeEND();
    // The five scripted events (each acts only at its own step and moves the step on at once).
    void TriggerSpecialEventOne();
    void TriggerSpecialEventTwo();
    void TriggerSpecialEventThree();
    void TriggerSpecialEventFour();
    void TriggerSpecialEventFive();
    // What three of the story's rows do besides their checklist move and their doors: the
    // nursery group closes and "Go to sleep" shows (the door closed at bedtime), the fed baby
    // sits up at the table, the banners go (the baby on the changing desk).
    void ShowGoToSleep();
    const Text* extraTask() const override { return specialFakeText.get(); }
    void SitTheBabyAtTheTable();
    void HideBanners();

private:
    // Tweens every light on a direct child of lightingsParentTR to `intensity`.
    void FadeHouseLights(float intensity);
    Routine PlaySoundAfterDelay(float delay, std::string SFXName);
    Routine FridgeEventRoutine();
    Routine ScaryDiaperEventRoutine();
    Routine HealingEventRoutine();
    Routine FlyingBabyEventRoutine();
    void OnBabyFloatMoved();
    void OnBabyFloatTurned();
    void SetPlayerBlocked(bool blocked);
    void EmptyThePlayersHands();
    GameObject* Baby() const;
    Routine ReturnToMenuAfterEnd();
};

}  // namespace lh
