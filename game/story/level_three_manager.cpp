/*
 * Plays the scripted events of level three, from the feeding message to the ending, on the scene's
 * lights, doors, fridge, player and baby. The story table calls a trigger; the trigger acts only
 * at its own step, and the five events move the step on before they start their effects. Four of
 * them run as coroutines with short waits, and objects are looked up again through their handles
 * after a wait. The events build on each other: the healing undoes the layer, look and lighting
 * the scare has set.
 */
#include "game/story/level_three_manager.h"

#include "engine/audio/audio.h"
#include "engine/storage/settings.h"
#include "engine/tween/tween.h"
#include "game/baby/baby_controller.h"
#include "game/household/magic_orb_handler.h"
#include "game/household/fridge_handler.h"
#include "game/layers.h"
#include "game/story/door_locks.h"
#include "game/story/level_flow.h"
#include "game/story/level_three_story.h"
#include "game/player/player_view.h"
#include "game/services/ads/ads_controller.h"
#include "game/services/review/review_prompt.h"
#include "game/sounds/sound_ids.h"

namespace lh {

namespace {
constexpr float kLightFadeSeconds = 1.5f;
constexpr float kDimLights = 0.25f;      // the feeding message
constexpr float kFridgeLights = 0.075f;  // the fridge event: house and fridge lights
constexpr float kHealedLights = 0.5f;
constexpr float kLightsOut = 0.0f;

constexpr float kEventPauseSeconds = 0.25f;
constexpr float kFloatWaitSeconds = 3.0f;
constexpr float kFirstAlertDelaySeconds = 2.0f;
constexpr float kFridgeAlertDelaySeconds = 3.5f;

constexpr float kFridgePlayerTweenSeconds = 0.25f;
constexpr float kScaryPlayerMoveSeconds = 0.05f;
constexpr float kScaryViewLevelSeconds = 0.05f;
constexpr float kScaryPlayerTurnSeconds = 2.5f;
constexpr float kHealedBabyTweenSeconds = 0.5f;
constexpr float kLevelPlayerSeconds = 0.1f;
constexpr float kFloatLegSeconds = 2.0f;

// Indices for ChangeBabyGirlTexture.
constexpr int kNormalLook = 0, kAngryLook = 1, kMaskedLook = 2;

void Pose(GameObject& o, const Vec3& position, const Vec3& euler) {
    o.SetPosition(position);
    o.SetEulerAngles(euler);
}

void SetActive(const Handle<GameObject>& o, bool active) {
    if (GameObject* g = o.get()) g->SetActive(active);
}
}  // namespace

LevelThreeManager::LevelThreeManager() : LevelScript(LevelThreeStory()) {}

void LevelThreeManager::ShowGoToSleep() {
    // Group 1 has three lines in the story table, so 0 to 2 covers them; a line added there needs
    // a higher bound here.
    for (int line = 0; line < 3; ++line) checklist_.HideTaskLine(1, line);
    checklist_.CompleteTaskGroup(1);
    if (Text* fake = specialFakeText.get()) {
        fake->gameObject().SetActive(true);
        Checklist::Highlight(*fake);
    }
}

// Undoes the fridge event's angry state and look once the baby is fed; texture 0 is kNormalLook.
void LevelThreeManager::SitTheBabyAtTheTable() {
    if (BabyController* baby = babyController.get()) {
        baby->ActivateAState("SitOnTable");
        baby->ChangeBabyGirlTexture(0);
    }
}

void LevelThreeManager::HideBanners() {
    if (AdsController* ads = services.ads.get()) ads->HideBanners();
}

void LevelThreeManager::TriggerLevelThreeEND() {
    if (!AtStep(kLevelThreeEndStep)) return;
    MarkWon();
    if (levelWinPanel.alive()) levelWinPanel->SetActive(true);
    // Written now, not after the wait as in WinAndLoadNext, so the saved progress does not depend
    // on the coroutine reaching its end.
    Settings::SetInt(LevelFlow::kProgressKey, LevelFlow::kFirstLevelBuildIndex);
    if (ReviewPrompt* review = services.review.get()) review->LaunchFlowOp();
    StartCoroutine(ReturnToMenuAfterEnd());
}

// A plain function, not a coroutine: it hands on the routine LevelFlow made.
Routine LevelThreeManager::ReturnToMenuAfterEnd() { return LevelFlow::ReturnToMenuAfterEnd(); }

// A non-null answer also means babyController is alive, so callers use it right afterwards without
// a second check.
GameObject* LevelThreeManager::Baby() const {
    BabyController* baby = babyController.get();
    return baby ? &baby->gameObject() : nullptr;
}

// Sets a flag and keeps no count, so the last call wins: an event that blocks the player must also
// release them, and one event's release would end another's block.
void LevelThreeManager::SetPlayerBlocked(bool blocked) {
    if (PlayerController* player = PlayerController::instance.get()) player->blockPlayer = blocked;
}

void LevelThreeManager::EmptyThePlayersHands() {
    if (Interact* view = ViewInteractOf(playerTR.get())) view->DeactivateDropButton();
}

void LevelThreeManager::FadeHouseLights(float intensity) {
    GameObject* parent = lightingsParentTR.get();
    if (!parent) return;
    for (GameObject* child : parent->children())
        if (Light* light = child->GetComponent<Light>())
            Tweens::Intensity(*light, intensity, kLightFadeSeconds);
}

Routine LevelThreeManager::PlaySoundAfterDelay(float delay, std::string SFXName) {
    co_await WaitForSeconds(delay);
    Audio::Play(SFXName);
}

void LevelThreeManager::TriggerSpecialEventOne() {
    if (!AtStep(kLevelThreeFeedMeStep)) return;
    // Moved on before any effect, so a second report of the same deed fails the check above and
    // cannot start the event twice.
    MoveStep(kLevelThreeFeedMeStep + 1, "the feeding message");
    SetActive(feedMeCanvas, true);
    Audio::Play(sounds::kSuperNatural);
    FadeHouseLights(kDimLights);
    if (Text* fake = specialFakeText.get()) fake->gameObject().SetActive(false);
    checklist_.ShowTaskGroup(2);
    checklist_.HighlightTaskLine(2, 0);
    if (GameObject* baby = Baby()) {
        Pose(*baby, babyOnTablePosition, babyOnTableRotation);
        babyController->ActivateAState("SitOnTable");
    }
    StartCoroutine(
        PlaySoundAfterDelay(kFirstAlertDelaySeconds, std::string(sounds::kHorrorAlerted)));
}

void LevelThreeManager::TriggerSpecialEventTwo() {
    if (!AtStep(kLevelThreeFridgeStep)) return;
    MoveStep(kLevelThreeFridgeStep + 1, "the fridge");
    StartCoroutine(FridgeEventRoutine());
}

Routine LevelThreeManager::FridgeEventRoutine() {
    Audio::Play(sounds::kSuperNatural);
    SetPlayerBlocked(true);
    co_await WaitForSeconds(kEventPauseSeconds);

    if (ParticleEffect* fog = fogInsideVFX.get()) {
        fog->gameObject().SetActive(true);
        fog->Play();
    }
    if (FridgeHandler* fridge = fridgeScript.get()) {
        fridge->CloseTheFrigo();
        fridge->setLightsIntensity(kFridgeLights);
    }
    if (DoorHandler* door = kitchenDoorSCRP.get()) door->gameObject().SetActive(false);
    if (GameObject* player = playerTR.get()) {
        Tweens::Move(*player, playerFridgeEventPosition, kFridgePlayerTweenSeconds);
        Tweens::Rotate(*player, playerFridgeEventRotation, kFridgePlayerTweenSeconds);
        // Relies on the view being the player's first child: the body takes the world rotation,
        // the view its own local one. The scare does the same.
        if (GameObject* view = player->child(0))
            Tweens::RotateLocal(*view, viewFridgeEventRotation, kFridgePlayerTweenSeconds);
    }
    if (FridgeHandler* fridge = fridgeScript.get())
        Pose(fridge->gameObject(), fridgeMovedPosition, fridgeMovedRotation);
    FadeHouseLights(kFridgeLights);
    co_await WaitForSeconds(kEventPauseSeconds);

    SetPlayerBlocked(false);
    if (BabyController* baby = babyController.get()) {
        baby->ActivateAState("AngryOnTable");
        baby->ChangeBabyGirlTexture(kAngryLook);
    }
    StartCoroutine(
        PlaySoundAfterDelay(kFridgeAlertDelaySeconds, std::string(sounds::kHorrorAlerted)));
    // Locked since Start, and no row of the story table opens this door, so it has to happen here.
    SetLocked(changingRoomSCRP, false);
}

void LevelThreeManager::TriggerSpecialEventThree() {
    if (!AtStep(kLevelThreeScaryStep)) return;
    MoveStep(kLevelThreeScaryStep + 1, "the scare");
    StartCoroutine(ScaryDiaperEventRoutine());
}

Routine LevelThreeManager::ScaryDiaperEventRoutine() {
    SetActive(level3Canvas, false);
    // Cut at once instead of faded, so the red lights take over in the same frame.
    if (Light* lamp = bedroomLight.get()) lamp->intensity = 0;
    SetActive(bedroomRedLights, true);
    if (BabyController* baby = babyController.get()) {
        baby->MakeTheBabyFart(false);
        baby->ChangeBabyGirlTexture(kMaskedLook);
        Pose(baby->gameObject(), babyScaryPosition, babyScaryRotation);
        // The healing event puts the baby back on kInteractLayer; until then she stays on this
        // one.
        baby->gameObject().SetLayer(kOutOfReachLayer);
    }
    if (GameObject* player = playerTR.get()) {
        // The body arrives in 0.05 s, all but a jump, while its turn below takes 2.5 s. That turn
        // ends slightly tilted, at (-3.9, 189.3, -0.6), which is why the healing event later keeps
        // only the heading.
        Tweens::Move(*player, playerScaryPosition, kScaryPlayerMoveSeconds);
        if (GameObject* view = player->child(0))
            Tweens::RotateLocal(*view, Vec3(0), kScaryViewLevelSeconds);
        Tweens::Rotate(*player, playerScaryRotation, kScaryPlayerTurnSeconds);
    }
    if (BabyController* baby = babyController.get()) baby->ActivateAState("BabyIsSCAARY");
    SetActive(level3Canvas, true);
    checklist_.AdvanceTaskLine(3, 1);
    // Step 4 locked the nursery, and no later row of the table unlocks it.
    SetLocked(bedroomSCRP, false);
    if (MagicOrbHandler* wand = magicWandScript.get()) wand->isInteractable = true;
    co_await WaitForSeconds(kEventPauseSeconds);

    Audio::Play(sounds::kScarySurprise);
    EmptyThePlayersHands();
    HideBanners();
}

void LevelThreeManager::TriggerSpecialEventFour() {
    if (!AtStep(kLevelThreeHealingStep)) return;
    MoveStep(kLevelThreeHealingStep + 1, "the healing");
    StartCoroutine(HealingEventRoutine());
}

Routine LevelThreeManager::HealingEventRoutine() {
    if (BabyController* baby = babyController.get()) baby->PlayHealingParticles();
    if (MagicOrbHandler* wand = magicWandScript.get()) wand->gameObject().SetActive(false);
    co_await WaitForSeconds(kEventPauseSeconds);

    Audio::Play(sounds::kLaserBeam);
    if (BabyController* baby = babyController.get()) {
        Tweens::Move(baby->gameObject(), babyHealedPosition, kHealedBabyTweenSeconds);
        Tweens::Rotate(baby->gameObject(), babyHealedRotation, kHealedBabyTweenSeconds);
        baby->ActivateAState("SitOnGround");
        baby->ChangeBabyGirlTexture(kNormalLook);
        baby->gameObject().SetLayer(kInteractLayer);
    }
    SetActive(bedroomRedLights, false);
    // Group 3 has four lines in the story table (desk, diaper, wand, healing), so 0 to 3 hides
    // them all before the group is closed.
    for (int line = 0; line < 4; ++line) checklist_.HideTaskLine(3, line);
    checklist_.CompleteTaskGroup(3);
    checklist_.ShowTaskGroup(4);
    checklist_.HighlightTaskLine(4, 0);
    EmptyThePlayersHands();
    // Level the body after the scary turn, keeping its heading.
    if (GameObject* player = playerTR.get())
        Tweens::Rotate(*player, Vec3(0, player->eulerAngles().y, 0), kLevelPlayerSeconds);
    FadeHouseLights(kHealedLights);
    BabyController::PlayVoice(sounds::kBabyIsCrying);
}

void LevelThreeManager::TriggerSpecialEventFive() {
    if (!AtStep(kLevelThreeFloatingStep)) return;
    MoveStep(kLevelThreeFloatingStep + 1, "the floating baby");
    StartCoroutine(FlyingBabyEventRoutine());
    SetActive(otherLevelRedLights, true);
}

Routine LevelThreeManager::FlyingBabyEventRoutine() {
    if (DoorHandler* door = bedroomSCRP.get()) door->OpenTheDoor();
    SetPlayerBlocked(true);
    // Out of the player's hands if carried, staying where it is: the hands are empty then, so
    // the drop button cannot let the floating baby fall.
    if (GameObject* baby = Baby()) {
        if (babyController->isPicked) {
            babyController->IS_PICKED(false);
            EmptyThePlayersHands();
        }
        // Done whether or not she was carried, so no parent's movement is added to the flight.
        baby->SetParent(nullptr, true);
    }
    FadeHouseLights(kLightsOut);
    SetActive(otherLevelRedLights, true);
    if (BabyController* baby = babyController.get()) {
        baby->ChangeBabyGirlTexture(kMaskedLook);
        baby->ActivateAState("BabyIsSCAARY");
    }
    Audio::Play(sounds::kScarySurprise);
    co_await WaitForSeconds(kFloatWaitSeconds);

    // The tweens finish after this coroutine has gone on, perhaps after the script has died, so
    // their callbacks hold a handle instead of this.
    const Handle<LevelThreeManager> self = HandleTo(this);
    if (GameObject* baby = Baby()) {
        Tweens::Move(*baby, babyFloatPosition, kFloatLegSeconds).OnComplete([self] {
            if (LevelThreeManager* script = self.get()) script->OnBabyFloatMoved();
        });
        Tweens::Rotate(*baby, babyFloatRotation, kFloatLegSeconds).OnComplete([self] {
            if (LevelThreeManager* script = self.get()) script->OnBabyFloatTurned();
        });
    }
    checklist_.AdvanceTaskLine(4, 0);
}

void LevelThreeManager::OnBabyFloatMoved() {
    if (GameObject* baby = Baby()) Tweens::Move(*baby, babyFinalPosition, kFloatLegSeconds);
    // Control comes back about 5 s after the event began (3 s of waiting, 2 s for the first leg),
    // while the baby still has a 2 s leg to fly.
    SetPlayerBlocked(false);
}

// Starts the second turn only; releasing the player belongs to OnBabyFloatMoved.
void LevelThreeManager::OnBabyFloatTurned() {
    if (GameObject* baby = Baby()) Tweens::Rotate(*baby, babyFinalRotation, kFloatLegSeconds);
}

}  // namespace lh
