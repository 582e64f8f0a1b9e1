#include "game/scenes/level_scenes.h"

#include <span>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touch_controls.h"
#include "game/baby/baby_builder.h"
#include "game/baby/baby_controller.h"
#include "game/baby/particle_effect.h"
#include "game/house/house.h"
#include "game/house/house_layout.h"
#include "game/house/house_lighting.h"
#include "game/household/door_handler.h"
#include "game/household/fridge_handler.h"
#include "game/household/magic_orb_handler.h"
#include "game/household/switch_light_handler.h"
#include "game/layers.h"
#include "game/player/interact.h"
#include "game/scenes/baby_visuals.h"
#include "game/scenes/player_rig.h"
#include "game/screens/captions.h"
#include "game/screens/care_moments.h"
#include "game/screens/checklist_step_aside.h"
#include "game/screens/level_ui.h"
#include "game/screens/task_arrow.h"
#include "game/screens/task_hints.h"
#include "game/services/ads/ads_controller.h"
#include "game/services/review/review_prompt.h"
#include "game/sounds/game_sounds.h"
#include "game/story/event_trigger.h"
#include "game/story/level_one_manager.h"
#include "game/story/level_one_story.h"
#include "game/story/level_texts.h"
#include "game/story/level_three_manager.h"
#include "game/story/level_three_story.h"
#include "game/story/level_two_manager.h"
#include "game/story/level_two_story.h"
#include "game/views/particle_effect_view.h"

namespace lh {

using namespace house;

namespace {

// How far the interaction ray reaches from the eye, metres.
constexpr float kInteractReach = 2.0f;
// How long a hint of the level stays in the caption band, seconds.
constexpr float kNoticeSeconds = 4.0f;

// Fixed baby poses where the levels start it.
constexpr Vec3 kChairPose{1.87f, 0.441f, 0.105f};  // on the high chair, facing the table
constexpr Vec3 kCotPose{-5.6f, 3.05f, 0.765f};     // asleep in the cot
constexpr Vec3 kCotEuler{-85, 0, 0};

struct Volume {
    int index;
    Vec3 min, max;  // world box, metres
};

// Level one: the landing in front of the nursery door (the door opens by itself), and the
// nursery (the empty cot).
const Volume kLevelOneVolumes[] = {
    {1, {-6.2f, kUpperFloor, 2.6f}, {-4.0f, kUpperFloor + 1.8f, 3.3f}},
    {2, {-6.2f, kUpperFloor, -1.0f}, {-3.4f, kUpperFloor + 1.8f, 2.2f}},
};
// Level three: the foot of the stairs (on the way down from bedtime), the nursery, the
// changing room's doorway (coming back with the wand), the nursery's doorway (carrying the
// baby to bed: the player stops facing into the room the baby floats into) and the far side
// of the nursery (following the floating baby).
const Volume kLevelThreeVolumes[] = {
    {1, {-6.2f, 0, 6.7f}, {-3.4f, 1.8f, 7.9f}},
    {2, {-6.2f, kUpperFloor, -1.0f}, {-3.4f, kUpperFloor + 1.8f, 2.2f}},
    {3, {-4.3f, 0, kChangingDoorZ0 - 0.45f}, {-3.4f, 1.8f, kChangingDoorZ0 + kDoorWidth + 0.25f}},
    {4, {-5.3f, kUpperFloor, 1.5f}, {-4.2f, kUpperFloor + 1.8f, 2.25f}},
    {5, {-5.0f, kUpperFloor, -0.5f}, {-3.4f, kUpperFloor + 1.8f, 1.2f}},
};

// The flying diaper's waypoints in level two: out of the changing room, along the living room,
// into the stair hall, up the stairwell, along the strip and through the nursery door.
const Vec3 kDiaperWaypoints[8] = {
    {-4.8f, 1.4f, 0.2f},  {-2.5f, 1.4f, -0.5f}, {-2.5f, 1.5f, 6.9f},  {-4.6f, 1.5f, 6.9f},
    {-5.77f, 1.3f, 7.1f}, {-5.77f, 3.2f, 2.9f}, {-4.75f, 3.2f, 2.9f}, {-4.2f, 2.56f, 0.3f},
};

void AddVolumes(World& w, std::span<const Volume> volumes) {
    for (const Volume& v : volumes) {
        GameObject& o = w.CreateObject("EventTrigger" + std::to_string(v.index));
        o.SetPosition((v.min + v.max) * 0.5f);
        o.AddComponentWith<BoxCollider>([&](BoxCollider& b) {
            b.SetSize(v.max - v.min);
            b.SetTrigger(true);
        });
        o.AddComponentWith<EventTrigger>([&](EventTrigger& t) { t.index = v.index; });
    }
}

GameObject& AddBaby(World& w, Vec3 at, Vec3 euler, const char* state, bool callsForMommy) {
    BabyBuildSettings s;
    s.position = at;
    s.layer = kInteractLayer;
    s.afterPickUpLayer = kCarriedLayer;
    s.interactLayer = kInteractLayer;
    s.startingStateName = state;
    s.callsForMommy = callsForMommy;
    GameObject& baby = BuildBaby(w, s);
    baby.SetRotation(QuatFromEuler(euler));
    baby.SetTag(kInteractTag);
    AddBabyVisuals(w, baby);
    return baby;
}

// What every level scene has: the house, the player, the baby, the screen.
struct LevelParts {
    House house;
    GameObject* manager = nullptr;
    PlayerRig player;
    GameObject* baby = nullptr;
    LevelUi ui;
};

// The interaction component on the view, with the level's hold points, buttons and furniture.
void AddInteract(LevelParts& p) {
    const PlayerRig& r = p.player;
    const House& h = p.house;
    r.view->AddComponentWith<Interact>([&](Interact& in) {
        // Long enough to reach what lies on the floor beside the player (the eye is 1.5 m up).
        in.rayDistance = kInteractReach;
        in.interactLayers = LayerMask(kInteractLayer);
        in.interactTag = kInteractTag;
        in.ads = AdsController::instance;
        in.interactButton = p.ui.controls->interactButton->handle();
        in.dropItemButton = p.ui.controls->dropButton->handle();
        in.watchingTVButton = p.ui.controls->standUpButton->handle();
        in.handImageObj = p.ui.handImageObj;
        in.interactionDesc = p.ui.interactionDesc;
        in.closerCue = p.ui.closerCue;
        in.milkBottlePos = r.milkBottlePos->handle();
        in.babyPos = r.babyPos->handle();
        in.diaperPos = r.diaperPos->handle();
        in.magicWandPos = r.magicWandPos->handle();
        in.viewLight = HandleOf(r.viewLight);
        in.onBabyPickOnlyItems = {h.babyBed, h.babyChair, h.changingDesk};
    });
}

// The rim that shows what the highlighted task needs, and the edge arrow (see task_hints.h).
void AddTaskHints(World& w, const LevelScreenTexts& texts, const LevelUi& ui, GameObject& view) {
    GameObject& hintsObject = w.CreateObject("TaskHints");
    hintsObject.AddComponentWith<TaskHints>([&](TaskHints& th) {
        if (GameObject* baby = w.Find("Baby"))
            th.baby = HandleOf(baby->GetComponent<BabyController>());
        for (const char* place : {"BabyBed", "ChangingDesk", "BabyChair"})
            if (GameObject* o = w.Find(place)) th.babyPlaces.push_back(o->handle());
        auto target = [&](const std::string& name) {
            GameObject* o = name.empty() ? nullptr : w.Find(name);
            return o ? o->handle() : Handle<GameObject>{};
        };
        for (size_t g = 0; g < texts.groups.size() && g < ui.allGroups.size(); ++g) {
            Text* title = ui.allGroups[g].get();
            if (!title) continue;
            th.hints.push_back(
                {ui.allGroups[g], target(texts.groups[g].titleHint), texts.groups[g].titleHint});
            const auto& lines = title->gameObject().children();
            for (size_t i = 0; i < lines.size() && i < texts.groups[g].lineHints.size(); ++i)
                if (Text* line = lines[i]->GetComponent<Text>())
                    th.hints.push_back({HandleOf(line), target(texts.groups[g].lineHints[i])});
        }
    });
    hintsObject.AddComponentWith<TaskArrow>([&](TaskArrow& a) {
        a.hints = HandleOf(hintsObject.GetComponent<TaskHints>());
        a.view = HandleOf(view.GetComponent<Camera>());
        a.canvas = HandleOf(ui.canvas->GetComponent<Canvas>());
        a.arrow = ui.taskArrow;
        a.glyph = ui.taskArrowGlyph;
        a.room = ui.taskArrowRoom;
        a.stairs = ui.taskArrowStairs;
        a.coveredBy = {ui.introPanel, ui.pausePanel, ui.levelWinPanel};
    });
    hintsObject.AddComponentWith<ChecklistStepAside>([&](ChecklistStepAside& c) {
        c.view = HandleOf(view.GetComponent<Camera>());
        c.canvas = HandleOf(ui.canvas->GetComponent<Canvas>());
        if (GameObject* list = w.Find("ChecklistPanel")) c.panel = list->handle();
        if (GameObject* baby = w.Find("Baby")) c.watched = {baby->handle()};
        c.hints = HandleOf(hintsObject.GetComponent<TaskHints>());
    });
}

template <class Script>
LevelParts BuildCommon(World& w, const LevelStory& story, Vec3 babyAt, Vec3 babyEuler,
                       const char* babyState) {
    LevelParts p;
    p.house = BuildHouse(w, {.magicWand = story.hasMagicWand});
    AttachHouseLightmap(w);
    AddParticleView(*p.house.kitchenFog.get());
    p.manager = &w.CreateObject("LevelManager");
    const Handle<GameObject> managerObject = p.manager->handle();
    const LevelScreenTexts texts = LevelTextsOf(story);
    p.ui = BuildLevelUi(w, texts, [managerObject](int resume) {
        if (GameObject* o = managerObject.get())
            if (auto* script = o->GetComponent<Script>()) script->OnPauseBtnClicked(resume);
    });
    p.player = BuildPlayer(w, {.position = {kPlayerStartX, player_rig::kStandingPivot, kPlayerStartZ},
                               .yawDegrees = kPlayerStartYaw});
    p.baby = &AddBaby(w, babyAt, babyEuler, babyState, story.babyCallsMommy);
    AddCareMoments(*p.baby, p.ui.captions);
    AddInteract(p);
    AddTaskHints(w, texts, p.ui, *p.player.view);
    return p;
}

template <class Script>
void WireCommon(Script& s, const LevelParts& p) {
    s.introPanel = p.ui.introPanel;
    s.instructionsPanel = p.ui.instructionsPanel;
    s.levelWinPanel = p.ui.levelWinPanel;
    s.pausePanel = p.ui.pausePanel;
    s.allGroups = p.ui.allGroups;
    s.changingRoomSCRP = p.house.changingRoomDoor;
    s.bedroomSCRP = p.house.bedroomDoor;
    s.kitchenDoorSCRP = p.house.kitchenDoor;
    s.babyController = HandleOf(p.baby->GetComponent<BabyController>());
    // The services the menu's scene keeps alive; a level started on its own has none.
    s.services = {AdsController::instance, ReviewPrompt::instance};
    // The level's hints share the caption band with the sounds' captions.
    if (Captions* captions = p.ui.captions)
        s.notices = [band = HandleOf(captions)](const std::string& line) {
            if (Captions* c = band.get()) c->Show(line, kNoticeSeconds);
        };
}

void BuildLevelOne(World& w) {
    LevelParts p = BuildCommon<LevelOneManager>(w, LevelOneStory(), kChairPose, Vec3(0), "SitOnTable");
    AddVolumes(w, kLevelOneVolumes);
    p.manager->AddComponentWith<LevelOneManager>([&](LevelOneManager& s) {
        WireCommon(s, p);
        s.bedroomLightSCRP = p.house.bedroomSwitch;
    });
}

void BuildLevelTwo(World& w) {
    LevelParts p = BuildCommon<LevelTwoManager>(w, LevelTwoStory(), kChairPose, Vec3(0), "SitOnTable");
    // The script's object sits where the diaper lies: the diaper's first leg is timed from here.
    p.manager->SetPosition(p.house.diaper.get()->position());
    std::vector<Handle<GameObject>> waypoints;
    for (int i = 0; i < 8; ++i) {
        GameObject& o = w.CreateObject("DiaperWaypoint" + std::to_string(i));
        o.SetPosition(kDiaperWaypoints[i]);
        waypoints.push_back(o.handle());
    }
    p.manager->AddComponentWith<LevelTwoManager>([&](LevelTwoManager& s) {
        WireCommon(s, p);
        s.kitchenLightsSCRP = p.house.kitchenSwitch;
        s.diaperPositions = waypoints;
    });
}

void BuildLevelThree(World& w) {
    LevelParts p = BuildCommon<LevelThreeManager>(w, LevelThreeStory(), kCotPose, kCotEuler, "SleepOnBed");
    // The last night starts with the nursery's pendant out: the player comes up to the baby
    // giggling in the dark, by the night light alone.
    if (Light* lamp = p.house.bedroomLamp.get()) lamp->intensity = 0;
    AddVolumes(w, kLevelThreeVolumes);
    p.manager->AddComponentWith<LevelThreeManager>([&](LevelThreeManager& s) {
        WireCommon(s, p);
        s.feedMeCanvas = p.ui.feedMeCanvas;
        s.lightingsParentTR = p.house.lightsParent;
        s.fogInsideVFX = HandleOf(p.house.kitchenFog->GetComponent<ParticleEffect>());
        s.magicWandScript = HandleOf(p.house.magicWand->GetComponent<MagicOrbHandler>());
        s.playerTR = p.player.body->handle();
        s.bedroomLight = p.house.bedroomLamp;
        s.bedroomRedLights = p.house.bedroomRedLights;
        s.otherLevelRedLights = p.house.otherRedLights;
        s.level3Canvas = p.ui.canvas->handle();
        s.fridgeScript = p.house.fridge;
        s.specialFakeText = p.ui.specialFakeText;
    });
}

}  // namespace

void RegisterLevelScenes(World& world) {
    // The levels play the game's clips.
    GameSounds::Install();
    world.RegisterScene(kLevelOneIndex, kLevelOneName, BuildLevelOne);
    world.RegisterScene(kLevelTwoIndex, kLevelTwoName, BuildLevelTwo);
    world.RegisterScene(kLevelThreeIndex, kLevelThreeName, BuildLevelThree);
}

}  // namespace lh
