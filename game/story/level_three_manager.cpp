#include "game/story/level_three_manager.h"

#include "engine/audio/audio.h"
#include "engine/storage/settings.h"
#include "engine/tween/tween.h"
#include "game/baby/baby_controller.h"
#include "game/household/magic_orb_handler.h"
#include "game/household/tlaja_handler.h"
#include "game/layers.h"
#include "game/story/door_locks.h"
#include "game/story/level_flow.h"
#include "game/player/player_view.h"
#include "game/services/ads/ads_controller.h"
#include "game/services/review/gp_in_app_reviews_manager.h"
#include "game/sounds/sound_ids.h"

namespace lh {

namespace {
// Steps at which the events act; each moves the counter to the next one at once.
constexpr int kFeedMeStep = 5;
constexpr int kFridgeStep = 6;
constexpr int kScaryStep = 9;
constexpr int kHealingStep = 11;
constexpr int kFloatingStep = 12;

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

constexpr int kNormalLook = 0, kAngryLook = 1, kMaskedLook = 2;

void Pose(GameObject& o, const Vec3& position, const Vec3& euler) {
    o.SetPosition(position);
    o.SetEulerAngles(euler);
}

void SetActive(const Handle<GameObject>& o, bool active) {
    if (GameObject* g = o.get()) g->SetActive(active);
}
}  // namespace

LevelThreeManager::LevelThreeManager() : LevelScriptOf(3) {
    auto& c = checklist_;
    table_.Add({1, 0, 0, [this, &c] {
                    c.CloseTaskGroup(0, {0}, 1);
                    SetLocked(bedroomSCRP, false);
                }});
    table_.Add({2, 1, 0, [&c] {
                    Audio::Stop(sounds::kBabyIsCrying);
                    BabyController::PlayVoice(sounds::kBabyLaughing);
                    c.AdvanceTaskLine(1, 0);
                }});
    table_.Add({3, 1, 1, [&c] { c.AdvanceTaskLine(1, 1); }});
    table_.Add({4, 1, 2, [this, &c] {
                    c.HideTaskLine(1, 0);
                    c.HideTaskLine(1, 1);
                    c.HideTaskLine(1, 2);
                    c.CompleteTaskGroup(1);
                    if (specialFakeText.alive()) {
                        specialFakeText->gameObject().SetActive(true);
                        Checklist::Highlight(*specialFakeText);
                    }
                    SetLocked(kitchenDoorSCRP, false);
                    SetLocked(bedroomSCRP, true);
                }});
    table_.Add({7, 2, 0, [this, &c] {
                    if (babyController.alive()) {
                        babyController->ActivateAState("SitOnTable");
                        babyController->ChangeBabyGirlTexture(0);
                    }
                    c.CloseTaskGroup(2, {0}, 3);
                }});
    table_.Add({8, 3, 0, [&c] {
                    c.AdvanceTaskLine(3, 0);
                    AdsController::instance->HideBanners();
                }});
    // Action 1 ticks line 2: the scary event has already ticked line 1.
    table_.Add({10, 3, 1, [&c] { c.AdvanceTaskLine(3, 2); }});
}

void LevelThreeManager::StartLevel() {
    SetLocked(bedroomSCRP, true);
    SetLocked(changingRoomSCRP, true);
    SetLocked(kitchenDoorSCRP, true);
}

void LevelThreeManager::OnEventVolume(int index) {
    switch (index) {
        case 1: TriggerSpecialEventOne(); break;
        case 2: ValidateMilestone(1, 0); break;
        case 3: TriggerSpecialEventFour(); break;
        case 4: TriggerSpecialEventFive(); break;
        case 5: TriggerLevelThreeEND(); break;
        default: break;
    }
}

void LevelThreeManager::TriggerLevelThreeEND() {
    if (!table_.AtStep(kEndStep)) return;
    if (levelWinPanel.alive()) levelWinPanel->SetActive(true);
    Settings::SetInt(LevelFlow::kProgressKey, LevelFlow::kFirstLevelBuildIndex);
    GPInAppReviewsManager::instance->LaunchFlowOp();
    StartCoroutine(ReturnToMenuAfterEnd());
}

Routine LevelThreeManager::ReturnToMenuAfterEnd() { return LevelFlow::ReturnToMenuAfterEnd(); }

GameObject* LevelThreeManager::Baby() const {
    BabyController* baby = babyController.get();
    return baby ? &baby->gameObject() : nullptr;
}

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
    if (!table_.AtStep(kFeedMeStep)) return;
    levelStepCount = kFeedMeStep + 1;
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
    if (!table_.AtStep(kFridgeStep)) return;
    levelStepCount = kFridgeStep + 1;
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
    if (TlajaHandler* fridge = tlajaScript.get()) {
        fridge->CloseTheFrigo();
        fridge->setLightsIntensity(kFridgeLights);
    }
    if (DoorHandler* door = kitchenDoorSCRP.get()) door->gameObject().SetActive(false);
    if (GameObject* player = playerTR.get()) {
        Tweens::Move(*player, playerFridgeEventPosition, kFridgePlayerTweenSeconds);
        Tweens::Rotate(*player, playerFridgeEventRotation, kFridgePlayerTweenSeconds);
        if (GameObject* view = player->child(0))
            Tweens::RotateLocal(*view, viewFridgeEventRotation, kFridgePlayerTweenSeconds);
    }
    if (TlajaHandler* fridge = tlajaScript.get())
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
    SetLocked(changingRoomSCRP, false);
}

void LevelThreeManager::TriggerSpecialEventThree() {
    if (!table_.AtStep(kScaryStep)) return;
    levelStepCount = kScaryStep + 1;
    StartCoroutine(ScaryDiaperEventRoutine());
}

Routine LevelThreeManager::ScaryDiaperEventRoutine() {
    SetActive(level3Canvas, false);
    if (Light* lamp = bedroomLight.get()) lamp->intensity = 0;
    SetActive(bedroomRedLights, true);
    if (BabyController* baby = babyController.get()) {
        baby->MakeTheBabyFart(false);
        baby->ChangeBabyGirlTexture(kMaskedLook);
        Pose(baby->gameObject(), babyScaryPosition, babyScaryRotation);
        baby->gameObject().SetLayer(kOutOfReachLayer);
    }
    if (GameObject* player = playerTR.get()) {
        Tweens::Move(*player, playerScaryPosition, kScaryPlayerMoveSeconds);
        if (GameObject* view = player->child(0))
            Tweens::RotateLocal(*view, Vec3(0), kScaryViewLevelSeconds);
        Tweens::Rotate(*player, playerScaryRotation, kScaryPlayerTurnSeconds);
    }
    if (BabyController* baby = babyController.get()) baby->ActivateAState("BabyIsSCAARY");
    SetActive(level3Canvas, true);
    checklist_.AdvanceTaskLine(3, 1);
    SetLocked(bedroomSCRP, false);
    if (MagicOrbHandler* wand = magicWandScript.get()) wand->isInteractable = true;
    co_await WaitForSeconds(kEventPauseSeconds);

    Audio::Play(sounds::kScarySurprise);
    EmptyThePlayersHands();
    AdsController::instance->HideBanners();
}

void LevelThreeManager::TriggerSpecialEventFour() {
    if (!table_.AtStep(kHealingStep)) return;
    levelStepCount = kHealingStep + 1;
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
    if (!table_.AtStep(kFloatingStep)) return;
    levelStepCount = kFloatingStep + 1;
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
    SetPlayerBlocked(false);
}

void LevelThreeManager::OnBabyFloatTurned() {
    if (GameObject* baby = Baby()) Tweens::Rotate(*baby, babyFinalRotation, kFloatLegSeconds);
}

}  // namespace lh
