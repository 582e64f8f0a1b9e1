// Each scene of the build, loaded headless: the objects, components, tags, layers and checklist
// layout the game's scripts rely on.
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/audio/sound_emitter.h"
#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/touch_controls.h"
#include "game/baby/baby_controller.h"
#include "game/baby/particle_effect.h"
#include "game/household/baby_bed_handler.h"
#include "game/household/baby_chair_handler.h"
#include "game/household/changing_desk_handler.h"
#include "game/household/diaper_handler.h"
#include "game/household/door_handler.h"
#include "game/household/magic_orb_handler.h"
#include "game/household/milk_bottle_handler.h"
#include "game/household/sofa_handler.h"
#include "game/household/switch_light_handler.h"
#include "game/household/fridge_handler.h"
#include "game/story/level_one_manager.h"
#include "game/story/level_script.h"
#include "game/story/level_three_manager.h"
#include "game/story/level_two_manager.h"
#include "game/story/main_menu_launcher.h"
#include "game/story/event_trigger.h"
#include "game/player/foot_steps_player.h"
#include "game/player/interact.h"
#include "game/player/player_controller.h"
#include "game/house/house.h"
#include "game/services/ads/ads_controller.h"
#include "game/services/ads/ads_state_controller.h"
#include "game/services/review/review_prompt.h"
#include "tests/game/fixtures/checklist_fixture.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::test {
namespace {

// Loads each level and the main menu headless and checks that the expected objects exist by name,
// are wired to one another and start in the right state. kLevels holds what differs between the
// levels, and both LevelSceneTest tests run once for each of its rows. The fixture loads scene 0
// before the level, so the service singletons checked in a level come from the menu. ASSERT guards
// values that later lines dereference or use as an index; EXPECT lets the remaining checks go on.
struct LevelCase {
    // Serves as the scene to load, the expected levelNumber() and the argument of ChecklistLayout,
    // so the three must agree.
    int index;
    std::set<int> triggers;  // trigger volume indices
    const char* babyState;   // state boolean on at start
    // Whether the scene has a MagicWand; false also demands that there is none.
    bool wand;
};

// The empty set in level 2 is a requirement as well: none of the trigger names probed below may
// exist there.
const LevelCase kLevels[] = {
    {1, {1, 2}, "SitOnTable", false},
    {2, {}, "SitOnTable", false},
    {3, {1, 2, 3, 4, 5}, "SleepOnBed", true},
};

// gtest finds this overload through the namespace of its argument, so it must stay in the same
// namespace as LevelCase. Without it a failure would print the row as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.index; }

// SceneTest already derives from testing::Test, so WithParamInterface adds just the parameter;
// TestWithParam would bring in a second Test base.
class LevelSceneTest : public SceneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelSceneTest, HoldsWhatTheScriptsNeed) {
    const LevelCase& c = GetParam();
    Load(c.index);

    // The service singletons of the first scene survived into the level.
    EXPECT_TRUE(AdsController::instance.alive());
    EXPECT_TRUE(ReviewPrompt::instance.alive());

    // Player: body tagged "Player" with its four components; the view is its first child and
    // carries the camera and the four hold points.
    GameObject& body = Find("Player");
    EXPECT_EQ(body.tag(), "Player");
    auto* player = body.GetComponent<PlayerController>();
    ASSERT_NE(player, nullptr);
    // Other tests reach the player through this singleton, so it has to be the component on this
    // very body.
    EXPECT_EQ(PlayerController::instance.get(), player);
    EXPECT_NE(body.GetComponent<CharacterController>(), nullptr);
    ASSERT_NE(body.GetComponent<FootStepsPlayer>(), nullptr);
    EXPECT_GE(body.GetComponent<FootStepsPlayer>()->footSteps.size(), 3u);
    EXPECT_NE(body.GetComponent<SoundEmitter>(), nullptr);
    // Has to stop the test when it fails, because front() needs at least one child.
    ASSERT_FALSE(body.children().empty());
    GameObject* view = body.children().front();
    EXPECT_NE(view->GetComponent<Camera>(), nullptr);
    EXPECT_EQ(player->cameraTransform.get(), view);
    // As direct children of the view, the hold points move and turn with it.
    for (const char* hold : {"milkBottlePos", "babyPos", "diaperPos", "magicWandPos"})
        EXPECT_EQ(Find(hold).parent(), view) << hold;
    auto* interact = view->GetComponent<Interact>();
    ASSERT_NE(interact, nullptr);
    // interactLayers is a bit mask: layer 8 is tested as 1 << 8, which is 256. Other bits may be
    // set too, since this looks at one bit.
    EXPECT_TRUE(interact->interactLayers & (1 << kInteractLayer));
    EXPECT_EQ(interact->interactTag, house::kInteractTag);
    EXPECT_EQ(interact->babyPos.get(), world.Find("babyPos"));
    EXPECT_EQ(interact->onBabyPickOnlyItems.size(), 3u);
    EXPECT_TRUE(interact->dropItemButton.alive() && interact->watchingTVButton.alive() &&
                interact->interactButton.alive() && interact->handImageObj.alive() &&
                interact->interactionDesc.alive());

    // The level script is the scene's running level, with its checklist laid out.
    LevelScript* script = LevelScript::Running(world);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->levelNumber(), c.index);
    const auto groups = script->allGroups;
    // The layout the test level builds too, so the two cannot drift apart.
    const std::vector<int>& lines = ChecklistLayout(c.index);
    // Has to stop on a mismatch, because g indexes both lists in the loop.
    ASSERT_EQ(groups.size(), lines.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        GameObject& group = groups[g]->gameObject();
        EXPECT_EQ(group.activeSelf(), g == 0) << "group " << g;
        ASSERT_EQ(group.children().size(), static_cast<size_t>(lines[g])) << "group " << g;
        for (size_t i = 0; i < group.children().size(); ++i)
            EXPECT_EQ(group.children()[i]->activeSelf(), i == 0) << "group " << g << " line " << i;
    }
    if (c.index == 3) {
        // The cast gives null when the running script is of another type, and the ASSERT then
        // stops before its fields are read.
        auto* three = dynamic_cast<LevelThreeManager*>(script);
        ASSERT_NE(three, nullptr);
        ASSERT_TRUE(three->specialFakeText.alive());
        EXPECT_FALSE(three->specialFakeText->gameObject().activeSelf());
        EXPECT_TRUE(three->feedMeCanvas.alive());
        EXPECT_FALSE(three->feedMeCanvas->activeSelf());
        ASSERT_TRUE(three->fogInsideVFX.alive());
        // The braced list compiles because these five handles share one type; a handle of another
        // type has to be checked separately.
        for (auto h : {three->lightingsParentTR, three->playerTR, three->bedroomRedLights,
                       three->otherLevelRedLights, three->level3Canvas})
            EXPECT_TRUE(h.alive());
        EXPECT_TRUE(three->fridgeScript.alive());
        EXPECT_TRUE(three->kitchenDoorSCRP.alive());
        EXPECT_TRUE(three->bedroomLight.alive());
        // An object that is switched off still has a live handle, so being present and being off
        // are checked separately.
        EXPECT_FALSE(three->bedroomRedLights->activeSelf());
        EXPECT_FALSE(three->otherLevelRedLights->activeSelf());
        EXPECT_FALSE(three->fogInsideVFX->gameObject().activeSelf());
    }

    // Doors start locked by the script; the interactable objects carry the tag and layer 8.
    for (const char* name : {"ChangingRoomDoor", "BedroomDoor", "KitchenDoor"})
        EXPECT_NE(Find(name).GetComponent<DoorHandler>(), nullptr) << name;
    // KitchenDoor is left out of the lock checks: in level 1 its label is "Open the Door" from the
    // start, as interact_dump_test.cpp expects.
    EXPECT_TRUE(Find("BedroomDoor").GetComponent<DoorHandler>()->isLocked);
    EXPECT_TRUE(Find("ChangingRoomDoor").GetComponent<DoorHandler>()->isLocked);
    for (const char* name : {"KitchenLightSwitch", "BedroomLightSwitch"}) {
        auto* sw = Find(name).GetComponent<SwitchLightHandler>();
        ASSERT_NE(sw, nullptr) << name;
        // A switch with an empty list would pass the component check and still have no light to
        // control.
        EXPECT_FALSE(sw->lightsControlled.empty()) << name;
    }
    auto* fridge = Find("Fridge").GetComponent<FridgeHandler>();
    ASSERT_NE(fridge, nullptr);
    EXPECT_TRUE(fridge->doorTR.alive());
    std::vector<const char*> aimable = {"ChangingRoomDoor",
                                        "BedroomDoor",
                                        "KitchenDoor",
                                        "KitchenLightSwitch",
                                        "BedroomLightSwitch",
                                        "Fridge",
                                        "BabyBed",
                                        "BabyChair",
                                        "ChangingDesk",
                                        "MilkBottle",
                                        "Diaper",
                                        "Sofa",
                                        "Baby"};
    // Added just where the wand exists, because Find records a failure for a missing name.
    if (c.wand) aimable.push_back("MagicWand");
    for (const char* name : aimable) {
        GameObject& o = Find(name);
        // Interact was checked above for this same tag and layer bit, so both sides of the match
        // are pinned to the same constants.
        EXPECT_EQ(o.tag(), house::kInteractTag) << name;
        EXPECT_EQ(o.layer(), kInteractLayer) << name;
    }
    // Works both ways: a missing wand fails level 3, and a stray one fails levels 1 and 2.
    // world.Find returns null without recording a failure, unlike the fixture's Find.
    EXPECT_EQ(world.Find("MagicWand") != nullptr, c.wand);
    EXPECT_NE(Find("BabyBed").GetComponent<BabyBedHandler>(), nullptr);
    EXPECT_NE(Find("BabyChair").GetComponent<BabyChairHandler>(), nullptr);
    EXPECT_NE(Find("ChangingDesk").GetComponent<ChangingDeskHandler>(), nullptr);
    EXPECT_NE(Find("Sofa").GetComponent<SofaHandler>(), nullptr);
    EXPECT_NE(Find("MilkBottle").GetComponent<MilkBottleHandler>(), nullptr);
    EXPECT_NE(Find("Diaper").GetComponent<DiaperHandler>(), nullptr);
    if (c.wand) {
        ASSERT_NE(Find("MagicWand").GetComponent<MagicOrbHandler>(), nullptr);
        // The level script must hold the handler of the wand in this scene, not merely a live one.
        EXPECT_EQ(LevelScript::RunningAs<LevelThreeManager>(world)->magicWandScript.get(),
                  Find("MagicWand").GetComponent<MagicOrbHandler>());
    }
    EXPECT_NE(Find("TV").GetComponent<BoxCollider>(), nullptr);

    // The baby, in its starting state.
    auto* baby = Find("Baby").GetComponent<BabyController>();
    ASSERT_NE(baby, nullptr);
    // States are looked up by string, so a renamed one shows up here and not at compile time.
    for (const char* state : {"SitOnTable", "SleepOnBed", "LayOnChangeDesk", "SitOnGround",
                              "watchingTV", "AngryOnTable", "BabyIsSCAARY"})
        EXPECT_TRUE(baby->animationStateMachine->HasParameter(state)) << state;
    EXPECT_TRUE(baby->animationStateMachine->GetBool(c.babyState));

    // The house lights hang under one parent; the red lights start off.
    int lights = 0;
    // The comparison adds 1 for a direct child with a Light and 0 otherwise; lights nested deeper
    // are not counted.
    for (GameObject* child : Find("HouseLights").children())
        lights += child->GetComponent<Light>() != nullptr;
    EXPECT_GE(lights, 8);
    // These three must exist in every level, not just in level 3, and start off.
    EXPECT_FALSE(Find("BedroomRedLights").activeSelf());
    EXPECT_FALSE(Find("OtherRedLights").activeSelf());
    EXPECT_FALSE(Find("KitchenFog").activeSelf());

    // Trigger volumes with their indices.
    std::set<int> found;
    // Probes EventTrigger1 to EventTrigger5 and accepts gaps. Raise the bound when a level gets a
    // trigger with a higher number.
    for (int i = 1; i <= 5; ++i)
        if (GameObject* o = world.Find("EventTrigger" + std::to_string(i))) {
            auto* t = o->GetComponent<EventTrigger>();
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(o->GetComponent<BoxCollider>()->isTrigger());
            // The index comes from the component, not from the name, and the set merges
            // duplicates. If EventTrigger1 and EventTrigger2 both held 1, level 1 would find {1}
            // instead of {1, 2} and fail.
            found.insert(t->index);
        }
    EXPECT_EQ(found, c.triggers);

    // On-screen controls: the action buttons start hidden, Pause is shown; the hand icon shows.
    auto* controls = Find("TouchControls").GetComponent<TouchControls>();
    ASSERT_NE(controls, nullptr);
    EXPECT_FALSE(controls->interactButton->activeSelf());
    EXPECT_FALSE(controls->dropButton->activeSelf());
    EXPECT_FALSE(controls->standUpButton->activeSelf());
    EXPECT_TRUE(controls->pauseButton->activeSelf());
}

TEST_P(LevelSceneTest, DumpNamesTheSceneObjects) {
    Load(GetParam().index);
    const nlohmann::json dump = world.Dump();
    std::set<std::string> names;
    for (const auto& o : dump["objects"]) names.insert(o["name"].get<std::string>());
    // BedroomRedLights, OtherRedLights and KitchenFog start switched off, so this list also
    // requires the dump to include inactive objects.
    for (const char* name : {"Player",
                             "MainCamera",
                             "LevelManager",
                             "Baby",
                             "HouseShell",
                             "HouseLights",
                             "ChangingRoomDoor",
                             "BedroomDoor",
                             "KitchenDoor",
                             "KitchenLightSwitch",
                             "BedroomLightSwitch",
                             "Fridge",
                             "FridgeDoor",
                             "BabyBed",
                             "BabyChair",
                             "ChangingDesk",
                             "MilkBottle",
                             "Diaper",
                             "Sofa",
                             "TV",
                             "NurseryLamp",
                             "BedroomRedLights",
                             "OtherRedLights",
                             "KitchenFog",
                             "TouchControls"})
        EXPECT_TRUE(names.count(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSceneTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) {
                             // gtest needs unique names made of letters, digits and underscores;
                             // the index gives Level1, Level2 and Level3.
                             return "Level" + std::to_string(info.param.index);
                         });

TEST_F(SceneTest, MainMenuCarriesTheServicesAndThePlayButton) {
    // With index 0 the fixture stops at the menu and loads no level after it.
    Load(0);
    EXPECT_TRUE(AdsController::instance.alive());
    EXPECT_NE(world.FindComponent<AdsStateController>(), nullptr);
    EXPECT_TRUE(ReviewPrompt::instance.alive());
    auto* launcher = world.FindComponent<MainMenuLauncher>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->loadingTxt.alive());
    EXPECT_FALSE(launcher->loadingTxt->activeSelf());
    // The fixture opens an in-memory store for each test, so the key was written during this run
    // and not left by an earlier one.
    EXPECT_TRUE(Settings::HasKey("Last_LevelPROG"));
}

}  // namespace
}  // namespace lh::test
