/*
 * Registers the menu scene and builds it in code: services, camera and 3D backdrop first, then a
 * canvas with the sky, title, entry column, panels and quit question. BuildMainMenu sets the
 * order, which matters because canvas children made later cover earlier ones and because some
 * steps need handles from the steps before. Button and back actions hold handles and look their
 * targets up when they fire, so a target that is gone turns the action into a no-op. The loading
 * label is shared: the launcher receives it, and the back action checks whether it is showing.
 */
#include "game/scenes/main_menu_scene.h"

#include <string>
#include <vector>

#include "engine/core/animator.h"
#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/core/world.h"
#include "engine/os/platform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"
#include "game/story/level_flow.h"
#include "game/story/main_menu_launcher.h"
#include "game/screens/level_ui.h"
#include "game/screens/menu_entries.h"
#include "game/scenes/service_singletons.h"
#include "game/screens/settings_screen.h"
#include "game/screens/ui_palette.h"
#include "game/services/ads/banner_room_keeper.h"
#include "game/services/ads/remove_ads_btn_activator.h"
#include "game/services/ads/remove_ads_iap.h"
#include "game/services/moregames/more_games_button_activator.h"
#include "game/services/moregames/more_games_panel.h"

namespace lh {

namespace {

// The backdrop, metres: a two-storey house with lit windows on a dark lawn, seen from the lane.
constexpr Vec3 kCameraPosition{0, 1.6f, -8};
constexpr float kCameraPitchDegrees = -8.0f;  // negative looks up
// Walls, roof, windows, door, bushes and the warm light take their x and z from here, while the
// tree and the moonlight have positions of their own. Keep y at 0: the windows, door and bushes
// use heights counted from the ground, so raising the house would leave them behind.
constexpr Vec3 kHouseCentre{3.8f, 0, 8.5f};   // centre of the ground floor's footprint
constexpr Vec3 kHouseSize{4.4f, 4.2f, 3.4f};
constexpr float kRoofSide =
    3.3f;  // the roof is a box turned 45 degrees about Z, set back behind the front wall
constexpr Vec2 kWindowSize{0.7f, 0.8f};

constexpr Vec4 kSkyClear{0.035f, 0.045f, 0.11f, 1};
constexpr Vec4 kLawn{0.08f, 0.12f, 0.13f, 1};
constexpr Vec4 kWall{0.16f, 0.14f, 0.22f, 1};
constexpr Vec4 kRoof{0.10f, 0.07f, 0.12f, 1};
constexpr Vec4 kWindowGlow{1.0f, 0.78f, 0.42f, 1};
constexpr Vec4 kDarkWindow{0.07f, 0.08f, 0.15f, 1};
constexpr Vec4 kTrunk{0.12f, 0.08f, 0.07f, 1};
constexpr Vec4 kLeaves{0.05f, 0.10f, 0.10f, 1};

// The menu's layout, reference units (1280x720).
constexpr Vec2 kTitleCardSize{700, 190};
constexpr float kTitleCardTop = 48.0f;
constexpr float kMenuBottom = 40.0f;  // the entries' column above the bottom edge
constexpr float kMenuColumnWidth = 320.0f;
constexpr float kLoadingGap = 12.0f;  // between the loading label and the column
constexpr float kMoonDiameter = 110.0f;
constexpr Vec4 kTitleCardInk{0.07f, 0.09f, 0.22f, 0.72f};
constexpr Vec4 kTitleAmber{1.0f, 0.82f, 0.52f, 1};
constexpr Vec4 kSubtitle{0.78f, 0.76f, 0.93f, 1};
constexpr Vec4 kMoon{1.0f, 0.95f, 0.78f, 1};
// Used by the halo and by the opaque shadow colour mixed below, so the two stay matched when it
// changes. For red the mix gives 0.035 + (1.0 - 0.035) * 0.035, about 0.069.
constexpr float kMoonHaloAlpha = 0.035f;
constexpr Vec4 kMoonHalo{1.0f, 0.95f, 0.78f, kMoonHaloAlpha};
// The halo over the sky, so the shadow that carves the crescent blends in.
constexpr Vec4 kMoonShadow{kSkyClear.x + (kMoon.x - kSkyClear.x) * kMoonHaloAlpha,
                           kSkyClear.y + (kMoon.y - kSkyClear.y) * kMoonHaloAlpha,
                           kSkyClear.z + (kMoon.z - kSkyClear.z) * kMoonHaloAlpha, 1};
constexpr Vec4 kPlayLabel = ui_palette::kButtonLabel;
constexpr Vec4 kLoading = ui_palette::kCream;

// The more-games button (bottom right) and its panel, reference units.
constexpr Vec2 kMoreGamesButtonSize{236, 64};
constexpr Vec2 kMoreGamesButtonMargin{40, 40};
constexpr int kMoreGamesSpotCount = 4;
constexpr float kMoreGamesSpotSide = 190.0f;
constexpr float kMoreGamesSpotGap = 30.0f;
// The card is 420 high. The subtitle ends at 100 + 32 = 132, the pictures run from 150 to 340 and
// their wells to 344, and the hint starts at 420 - 26 - 30 = 364. A larger spot side or top eats
// into that last gap of 20.
constexpr float kMoreGamesSpotTop = 150.0f;
constexpr float kMoreGamesSpotRadius = 22.0f;
constexpr Vec2 kMoreGamesCardSize{960, 420};
// The dimmed backdrop reaches past the canvas's safe area to the window's edges.
constexpr float kBackdropBleed = 64.0f;
constexpr Vec2 kCloseSize{60, 60};
constexpr Vec4 kMoreGamesFill{0.20f, 0.22f, 0.42f, 0.92f};
constexpr Vec4 kMoreGamesLabel{1.0f, 0.90f, 0.70f, 1};
constexpr Vec4 kBackdropDim{0.02f, 0.02f, 0.06f, 0.72f};
constexpr Vec4 kCardInk{0.09f, 0.10f, 0.24f, 0.97f};
constexpr Vec4 kSpotWell{0.15f, 0.16f, 0.33f, 1};
constexpr Vec4 kCloseFill = ui_palette::kButtonFill;

// Adds one primitive to the backdrop. The position is the middle of the shape, so a box that
// stands on the ground has to be raised by half its height: the house body, 4.2 high, is placed at
// 2.1. Unlit shapes repeat their colour as emissive.
MeshRenderer& Shape(World& w, const char* name, MeshShape shape, Vec3 centre, Vec3 size,
                    Vec4 colour, bool unlit = false) {
    GameObject& o = w.CreateObject(name);
    o.SetLocalPosition(centre);
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.SetShape(shape, size);
    MeshMaterial m;
    m.baseColour = colour;
    m.unlit = unlit;
    if (unlit) m.emissive = Vec3(colour);
    mr.SetMaterial(m);
    mr.SetStatic(true);
    return mr;
}

void BuildBackdrop(World& w) {
    // At 0.1 thick and centred on -0.05, the lawn has its top at y 0, the level from which the
    // heights below are counted.
    Shape(w, "Lawn", MeshShape::kBox, {0, -0.05f, 12}, {60, 0.1f, 40}, kLawn);
    const Vec3 c = kHouseCentre, s = kHouseSize;
    Shape(w, "HouseBody", MeshShape::kBox, c + Vec3(0, s.y / 2, 0), s, kWall);
    // The 0.1 taken off the depth sets the roof back 0.05 at each end; with equal depths the gable
    // and the front wall would lie in one plane and flicker.
    GameObject& roof = Shape(w, "HouseRoof", MeshShape::kBox, c + Vec3(0, s.y, 0),
                             {kRoofSide, kRoofSide, s.z - 0.1f}, kRoof)
                           .gameObject();
    // The box is centred on the top of the walls, so its lower half is hidden in the house and the
    // upper half forms the gable. Its diagonal is 3.3 * 1.414, about 4.67, against a body 4.4
    // wide: the eaves overhang by about 0.13 a side and the ridge is about 2.33 above the walls.
    roof.SetLocalEulerAngles({0, 0, 45});
    // The underside is at 4.2 + 1.6 - 0.6 = 5.2. The roof falls at 45 degrees to about 5.23 at the
    // chimney's outer edge, so the base stays sunk in the slope and no gap shows.
    Shape(w, "Chimney", MeshShape::kBox, c + Vec3(1.1f, s.y + 1.6f, 0.4f), {0.4f, 1.2f, 0.4f},
          kRoof);

    // Windows on the front face (towards the lane): two floors, the nursery and kitchen lit.
    const float front = c.z - s.z / 2 - 0.02f;
    // x counts from the middle of the house and y from the ground. The panes are centred on z 8.5
    // - 1.7 - 0.02 = 6.78 and are 0.04 deep, so their backs touch the wall at 6.80 and their faces
    // stand clear of it at 6.76.
    struct Window {
        float x, y;
        bool lit;
    };
    const Window windows[] = {
        {-1.3f, 1.4f, true}, {1.3f, 1.4f, false}, {-1.3f, 3.4f, false}, {1.3f, 3.4f, true}};
    for (const Window& win : windows)
        Shape(w, win.lit ? "LitWindow" : "DarkWindow", MeshShape::kBox, {c.x + win.x, win.y, front},
              {kWindowSize.x, kWindowSize.y, 0.04f}, win.lit ? kWindowGlow : kDarkWindow, win.lit);
    Shape(w, "FrontDoor", MeshShape::kBox, {c.x, 0.55f, front}, {0.8f, 1.1f, 0.04f}, kTrunk);
    Shape(w, "PorchLight", MeshShape::kSphere, {c.x + 0.65f, 1.25f, front - 0.05f}, Vec3(0.14f),
          kWindowGlow, true);

    Shape(w, "TreeTrunk", MeshShape::kCylinder, {-4.6f, 0.9f, 6}, {0.35f, 1.8f, 0.35f}, kTrunk);
    Shape(w, "TreeCrown", MeshShape::kSphere, {-4.6f, 2.5f, 6}, Vec3(2.2f), kLeaves);
    Shape(w, "BushLeft", MeshShape::kSphere, {c.x - 2.8f, 0.3f, c.z - 1.6f}, Vec3(0.9f), kLeaves);
    Shape(w, "BushRight", MeshShape::kSphere, {c.x + 2.7f, 0.35f, c.z - 1.4f}, Vec3(1.0f), kLeaves);

    GameObject& moonlight = w.CreateObject("Moonlight");
    moonlight.SetLocalPosition({-3, 7, 0});
    moonlight.AddComponentWith<Light>([](Light& l) {
        l.color = {0.55f, 0.62f, 1.0f};
        l.intensity = 1.6f;
        l.range = 30;
    });
    GameObject& glow = w.CreateObject("WindowGlow");
    glow.SetLocalPosition({c.x, 2.2f, front - 1.2f});
    glow.AddComponentWith<Light>([](Light& l) {
        l.color = {1.0f, 0.75f, 0.45f};
        l.intensity = 0.9f;
        l.range = 5;
    });
}

void BuildSky(GameObject& canvas) {
    // A square panel with a corner radius of half its side comes out as a circle: here 209 across
    // with a radius of 104.5. The moon, its shadow and the stars are made the same way, so size
    // and radius must change together.
    GameObject& halo = MakePanel(canvas, "MoonHalo", {0, 0}, {0.5f, 0.5f}, {150, 110},
                                 Vec2(kMoonDiameter * 1.9f), kMoonHalo, kMoonDiameter * 0.95f);
    // The moon and its shadow are children of the halo and move with it. The shadow's centre lies
    // 33 right and 13.2 up, about 35.5 away, and its radius is 47.3, so it reaches about 82.8 from
    // the middle. That has to stay inside the halo's 104.5, since its colour matches the sky only
    // through the halo.
    MakePanel(halo, "Moon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Vec2(kMoonDiameter), kMoon,
              kMoonDiameter / 2);
    // The sky's own colour over the moon's right side leaves a crescent.
    MakePanel(halo, "MoonShadow", {0.5f, 0.5f}, {0.5f, 0.5f},
              {kMoonDiameter * 0.3f, -kMoonDiameter * 0.12f}, Vec2(kMoonDiameter * 0.86f),
              kMoonShadow, kMoonDiameter * 0.43f);

    // Positions are measured from the canvas's top left corner, so the stars don't spread out on a
    // wider canvas.
    struct Star {
        Vec2 at;
        float size, alpha;
        bool twinkles;
    };
    const Star stars[] = {
        {{300, 60}, 5, 0.9f, true},   {{360, 180}, 3, 0.6f, false}, {{80, 250}, 4, 0.7f, false},
        {{260, 300}, 3, 0.5f, false}, {{1040, 60}, 5, 0.9f, true},  {{1180, 130}, 3, 0.6f, false},
        {{960, 210}, 4, 0.8f, false}, {{1120, 300}, 6, 0.9f, true}, {{1230, 40}, 3, 0.5f, false},
        {{200, 160}, 3, 0.6f, false}, {{60, 90}, 5, 0.8f, true},    {{1010, 320}, 3, 0.5f, false},
    };
    int i = 0;
    for (const Star& s : stars) {
        GameObject& o = MakePanel(canvas, "Star" + std::to_string(i++), {0, 0}, {0.5f, 0.5f}, s.at,
                                  Vec2(s.size), {1, 0.97f, 0.88f, s.alpha}, s.size / 2);
        if (s.twinkles) o.AddComponent<Animator>().SetBool("OnDuty", true);
    }
}

// Takes the pointers that land on the panel's card, so they neither close the panel nor reach
// the menu under it.
class PointerSink : public PointerTarget {};

// The panel over the whole menu: a dimmed backdrop (a tap on it closes the panel), a card with
// the title, a row of picture spots and a close button. Starts hidden.
GameObject& BuildMoreGamesPanel(GameObject& canvas) {
    GameObject& root = CreateStretchedUiObject(canvas, "MoreGamesPanel");
    auto* rect = root.GetComponent<RectTransform>();
    rect->offset = Vec2(-kBackdropBleed);
    rect->size = Vec2(-kBackdropBleed);
    root.AddComponentWith<Image>([](Image& img) { img.color = kBackdropDim; });
    // One action for the backdrop, the back handler and the close button. It hides the panel
    // instead of destroying it, so the same object can be shown again.
    const auto hide = [panel = root.handle()] {
        if (GameObject* p = panel.get()) p->SetActive(false);
    };
    Button& backdrop = root.AddComponent<Button>();
    // A white tint leaves the colour as it is, so the dimmed backdrop doesn't change while it is
    // pressed.
    backdrop.pressedTint = Vec4(1);
    backdrop.AddListener(hide);
    root.AddComponent<BackHandler>().onBack = hide;

    GameObject& card = MakePanel(root, "MoreGamesCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 kMoreGamesCardSize, kCardInk, 34);
    card.AddComponent<PointerSink>();
    MakeLabel(card, "MoreGamesTitle", {0.5f, 0}, {0.5f, 0}, {0, 34}, {700, 64}, "More Games", 52,
              kTitleAmber, TextAlign::Center, true);
    MakeLabel(card, "MoreGamesSubtitle", {0.5f, 0}, {0.5f, 0}, {0, 100}, {700, 32},
              "Other stories from the makers of Lullaby House", 21, kSubtitle, TextAlign::Center);

    // Four spots of 190 and three gaps of 30 make 850. Measured from the card's middle, the spots
    // start at -425, -205, 15 and 235, and the last ends at 425, which leaves 55 free on each side
    // of the 960 wide card.
    const float rowWidth =
        kMoreGamesSpotCount * kMoreGamesSpotSide + (kMoreGamesSpotCount - 1) * kMoreGamesSpotGap;
    std::vector<Handle<GameObject>> spots;
    for (int i = 0; i < kMoreGamesSpotCount; ++i) {
        const Vec2 at{-rowWidth / 2 + i * (kMoreGamesSpotSide + kMoreGamesSpotGap),
                      kMoreGamesSpotTop};
        // A soft well under each picture, so the row keeps its shape while pictures load.
        MakePanel(card, "MoreGamesWell" + std::to_string(i), {0.5f, 0}, {0, 0}, at - Vec2(4),
                  Vec2(kMoreGamesSpotSide + 8), kSpotWell, kMoreGamesSpotRadius + 4);
        // Made after its well so that it lies on top. The well starts 4 units further up and left
        // and is 8 larger, which leaves an even rim of 4 around the picture.
        GameObject& spot = MakePanel(card, "MoreGamesSpot" + std::to_string(i), {0.5f, 0}, {0, 0},
                                     at, Vec2(kMoreGamesSpotSide), Vec4(1), kMoreGamesSpotRadius);
        spot.AddComponent<Button>();
        // An inactive spot leaves its well in view. The handles are collected from left to right
        // and given to MoreGamesPanel below.
        spot.SetActive(false);
        spots.push_back(spot.handle());
    }
    MakeLabel(card, "MoreGamesHint", {0.5f, 1}, {0.5f, 1}, {0, -26}, {700, 30},
              "Tap a game to open its page", 19, kSubtitle * Vec4(1, 1, 1, 0.7f),
              TextAlign::Center);
    root.AddComponentWith<MoreGamesPanel>([&](MoreGamesPanel& p) { p.moreGamesSpots = spots; });

    Button& close = MakeTextButton(card, "MoreGamesCloseButton", {1, 0}, {1, 0}, {-22, 22},
                                   kCloseSize, "\u00d7", 40, kCloseFill, kPlayLabel);
    close.AddListener(hide);
    root.SetActive(false);
    return root;
}

void BuildMainMenu(World& w) {
    AddServiceSingletons(w);
    GameObject& view = w.CreateObject("MainCamera");
    view.SetTag("MainCamera");
    view.SetLocalPosition(kCameraPosition);
    view.SetLocalEulerAngles({kCameraPitchDegrees, 0, 0});
    view.AddComponentWith<Camera>([](Camera& c) { c.clearColor = kSkyClear; });
    BuildBackdrop(w);

    GameObject& canvas = w.CreateObject("MainMenuCanvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<BannerRoomKeeper>();
    BuildSky(canvas);
    GameObject& card = MakePanel(canvas, "TitleCard", {0.5f, 0}, {0.5f, 0}, {0, kTitleCardTop},
                                 kTitleCardSize, kTitleCardInk, 32);
    MakeLabel(card, "Title", {0.5f, 0}, {0.5f, 0}, {0, 30}, {660, 96}, "Lullaby House", 78,
              kTitleAmber, TextAlign::Center, true);
    MakeLabel(card, "Subtitle", {0.5f, 0}, {0.5f, 0}, {0, 128}, {660, 36},
              "Three evenings with the baby. Something else is awake.", 23, kSubtitle,
              TextAlign::Center);

    GameObject& launcherObj = w.CreateObject("MainMenuLauncher");
    auto& launcher = launcherObj.AddComponent<MainMenuLauncher>();
    // Settings gets an empty action because its panel is built later, after the parts it has to
    // cover; its listener is added then.
    std::vector<MenuEntry> entries = {
        {"PlayButton", "Play",
         [menu = HandleOf(&launcher)] {
             if (MainMenuLauncher* m = menu.get()) m->OnPlayBtnClicked();
         },
         true},
        {"SettingsButton", "Settings", {}},  // opens the settings screen, built over everything
    };
    if (Platform::IsDesktop())
        entries.push_back({"QuitButton", "Quit", [] { LevelFlow::QuitGame(); }});
    // Measured after the optional Quit entry is in, because the column's size and the loading
    // label's position both depend on it.
    const float columnHeight = MenuColumnHeight(entries);
    GameObject& column = CreateUiObject(canvas, "MenuEntries", {0.5f, 1}, {0.5f, 1},
                                        {0, -kMenuBottom}, {kMenuColumnWidth, columnHeight});
    const std::vector<Button*> buttons = BuildMenuColumn(column, 0, entries);
    // This index relies on Settings being the second entry. Quit is appended behind it, so it is 1
    // on every platform; an entry inserted ahead of Settings would shift it.
    Button& settingsButton = *buttons[1];

    // Sits above the column at whatever height that has: with a column 200 high, the label's lower
    // edge is 40 + 200 + 12 = 252 above the bottom of the canvas.
    Text& loading = MakeLabel(canvas, "LoadingText", {0.5f, 1}, {0.5f, 1},
                              {0, -kMenuBottom - columnHeight - kLoadingGap}, {400, 40},
                              "Loading\u2026", 28, kLoading, TextAlign::Center, true);
    loading.gameObject().SetActive(false);
    // Must be set before the back action is made at the end, which copies this handle when its
    // lambda is created.
    launcher.loadingTxt = loading.gameObject().handle();

    // Hidden until the catalogue's images are all cached; built last so the panel covers the menu.
    Button& moreGames =
        MakeTextButton(canvas, "MoreGamesButton", {1, 1}, {1, 1}, -kMoreGamesButtonMargin,
                       kMoreGamesButtonSize, "More Games", 28, kMoreGamesFill, kMoreGamesLabel);
    GameObject& panel = BuildMoreGamesPanel(canvas);
    moreGames.gameObject().AddComponentWith<MoreGamesButtonActivator>(
        [&](MoreGamesButtonActivator& a) { a.moreGamesPanel = panel.handle(); });
    // Opposite More Games; hidden for good once ads are removed.
    Button& removeAds =
        MakeTextButton(canvas, "RemoveAdsButton", {0, 1}, {0, 1},
                       {kMoreGamesButtonMargin.x, -kMoreGamesButtonMargin.y}, kMoreGamesButtonSize,
                       "Remove ads", 28, kMoreGamesFill, kMoreGamesLabel);
    // The purchase component is looked up at the press, not now; if there is no instance at that
    // moment, the press does nothing.
    removeAds.AddListener([] {
        if (RemoveAdsIAP* iap = RemoveAdsIAP::instance.get()) iap->BuyRemoveAds();
    });
    removeAds.gameObject().AddComponent<RemoveAdsBtnActivator>();
    // Built after the entries and the More Games parts so that the settings screen lies over them.
    settingsButton.AddListener(OpenSettingsAction(BuildSettingsPanel(canvas)));
    // Back on the menu itself asks before leaving; the question goes over everything.
    GameObject& quitConfirm = BuildQuitConfirmPanel(canvas);
    // Once Play was pressed the level is on its way: nothing left to ask.
    BackHandler& menuBack = canvas.AddComponent<BackHandler>();
    AddColumnFocus(column, buttons, &menuBack);
    // If the loading label is showing, back does nothing here. If the label is hidden or gone, the
    // quit question appears, provided its panel still exists.
    menuBack.onBack = [panel = quitConfirm.handle(),
                                                 loading = launcher.loadingTxt] {
        const GameObject* l = loading.get();
        if (GameObject* p = panel.get(); p && !(l && l->activeSelf())) p->SetActive(true);
    };
}

}  // namespace

// BuildMainMenu is local to this file, so other code reaches the scene through the index and name
// registered here.
void RegisterMainMenuScene(World& world) {
    world.RegisterScene(kMainMenuSceneIndex, kMainMenuSceneName, BuildMainMenu);
}

}  // namespace lh
