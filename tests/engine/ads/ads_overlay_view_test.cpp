// What the ads stand-in puts on screen, with the level's touch controls under it: the full-screen
// cards take every finger and key until closed, and the banner keeps clear of the controls.
#include "engine/ads/ads_overlay_view.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/ads/ads_package.h"
#include "engine/context/app_context.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/sdl_input.h"
#include "engine/input/virtual_input.h"
#include "engine/storage/settings.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/touch_joystick.h"
#include "engine/ui/touch_router.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

class AdsOverlayViewTest : public ::testing::Test {
protected:
    AppContext context;
    void SetUp() override {
        world = std::make_unique<World>();
        level = &world->CreateObject("LevelCanvas");
        levelCanvas = &level->AddComponent<Canvas>();
        controls = &TouchControls::Create(*level);
        router = std::make_unique<TouchRouter>(*world);
        ads().Initialize();
        world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    }
    void TearDown() override {
        router.reset();
        world.reset();
    }
    AdsPackage& ads() { return AdsPackage::Instance(); }
    GameObject& Named(const std::string& name) {
        GameObject* o = world->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Canvas& AdsCanvas() { return *Named("AdsCanvas").GetComponent<Canvas>(); }
    // A widget's rect in screen pixels, through the canvas it is drawn on.
    UiRect ScreenRect(GameObject& o) {
        auto* rt = o.GetComponent<RectTransform>();
        return rt->canvas()->ToScreen(rt->LayoutRect());
    }
    // A finger down and up at the centre of `o`, then a frame.
    void Tap(GameObject& o, int finger = 1) {
        const Vec2 at = ScreenRect(o).centre();
        router->PointerDown(finger, at);
        router->PointerUp(finger, at);
        world->Frame(kFrame);
    }

    std::unique_ptr<World> world;
    GameObject* level = nullptr;
    Canvas* levelCanvas = nullptr;
    TouchControls* controls = nullptr;
    std::unique_ptr<TouchRouter> router;
    TraceRecorder trace;
};

TEST_F(AdsOverlayViewTest, InterstitialTakesTouchesAndKeysAndHoldsGameTimeUntilClosed) {
    controls->interactButton->SetActive(true);
    int gameBacks = 0;  // the level's own answer to Back (its pause panel)
    level->AddComponentWith<BackHandler>([&](BackHandler& b) { b.onBack = [&] { ++gameBacks; }; });
    int closed = 0;
    ads().ShowInterstitial([&] { ++closed; });
    world->Frame(kFrame);
    EXPECT_TRUE(Named("AdInterstitial").activeInHierarchy());
    EXPECT_TRUE(Named("AdCloseButton").activeInHierarchy()) << "a test ad's close shows at once";

    // A finger on the stick and a tap on the hand button, a key press: none reaches the game.
    GameObject& stick = controls->joystick->gameObject();
    const Vec2 at = ScreenRect(stick).centre();
    router->PointerDown(2, at);
    router->PointerMove(2, at + Vec2(80, 0));
    Tap(*controls->interactButton, 3);
    Input::SetButton(InputSource::Keyboard, "Pause", true);
    const double heldAt = world->time();
    for (int i = 0; i < 30; ++i) {
        world->Frame(kFrame);
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
        EXPECT_FALSE(Input::GetButton("Jump"));
        EXPECT_FALSE(Input::GetButton("Pause"));
    }
    router->PointerUp(2, at);
    Input::SetButton(InputSource::Keyboard, "Pause", false);
    EXPECT_EQ(world->time(), heldAt);
    EXPECT_EQ(ads().overlay(), AdsPackage::Overlay::Interstitial);

    world->Advance(AdsPackage::kCloseButtonDelaySeconds, kFrame);
    GameObject& close = Named("AdCloseButton");
    ASSERT_TRUE(close.activeInHierarchy());
    // Below a level's pause button in the top-right corner (88 units, 132 at 150 % size).
    EXPECT_GT(close.GetComponent<RectTransform>()->LayoutRect().position.y, 132.0f);
    EXPECT_EQ(world->time(), heldAt) << "held until closed, not until the button shows";
    Tap(close);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(gameBacks, 0) << "Back never reached the game's own answer";
    EXPECT_FALSE(Named("AdInterstitial").activeInHierarchy());
    EXPECT_FALSE(close.activeInHierarchy());

    // The game has its screen back: time runs and the stick walks.
    world->Advance(0.5, kFrame);
    EXPECT_NEAR(world->time(), heldAt + 0.5, 0.05);
    router->PointerDown(2, at);
    router->PointerMove(2, at + Vec2(80, 0));
    world->Frame(kFrame);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.5f);
}

// Keys and pads close the card without aiming at its button: Back, or the key that uses things
// (which the game then never sees, not even as it is let go). A QA script's tap does not.
TEST_F(AdsOverlayViewTest, BackOrTheInteractKeyClosesTheInterstitial) {
    struct Case {
        const char* button;
        InputSource source;
        bool closes;
    } cases[] = {
        {"Back", InputSource::Keyboard, true},
        {"Jump", InputSource::Keyboard, true},
        {"Jump", InputSource::Gamepad, true},
        {"Jump", InputSource::Script, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(static_cast<int>(c.source)));
        int closed = 0;
        ads().ShowInterstitial([&] { ++closed; });
        world->Frame(kFrame);
        ASSERT_EQ(ads().overlay(), AdsPackage::Overlay::Interstitial);
        Input::SetButton(c.source, c.button, true);
        bool gameSaw = false;
        for (int i = 0; i < 3; ++i) {
            world->Frame(kFrame);
            gameSaw = gameSaw || Input::GetButtonDown("Jump");
        }
        Input::SetButton(c.source, c.button, false);
        world->Frame(kFrame);
        gameSaw = gameSaw || Input::GetButtonUp("Jump");
        EXPECT_EQ(closed, c.closes ? 1 : 0);
        EXPECT_FALSE(gameSaw);
        if (!c.closes) ads().CloseOverlay();
        world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    }
    EXPECT_EQ(trace.Of("ui").front()["name"], "AdInterstitial");
}

// The desktop's mouse capture is allowed while the view's centre is the level's look area, as
// the windowed run sets it up; an ad over the view lets the mouse go and its close gives it back.
TEST_F(AdsOverlayViewTest, ClosingAnAdGivesBackTheMouseCaptureThePlayerHad) {
    SdlInput mouse;
    bool relative = false;
    mouse.captureAllowed = [&] { return router->ViewAt({640, 360}); };
    mouse.viewAt = [&](float x, float y) { return router->ViewAt({x, y}); };
    mouse.setRelativeMouse = [&](bool on) {
        relative = on;
        return true;
    };
    auto frame = [&] {
        world->Frame(kFrame);
        mouse.EndEvents(static_cast<float>(kFrame));
    };
    auto click = [&](bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 640;
        e.button.y = 360;
        mouse.Handle(e);
    };
    struct Case {
        const char* what;
        bool capturedBefore;
        bool rewarded;
    } cases[] = {
        {"interstitial over a captured view", true, false},
        {"rewarded video over a captured view", true, true},
        {"interstitial while the mouse was free", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.capturedBefore) {
            click(true);
            click(false);
        }
        frame();
        ASSERT_EQ(mouse.mouseCaptured(), c.capturedBefore);
        if (c.rewarded)
            ads().ShowRewardedVideo({});
        else
            ads().ShowInterstitial({});
        frame();
        frame();
        EXPECT_FALSE(mouse.mouseCaptured()) << "the card covers the view";
        EXPECT_FALSE(relative);
        world->Advance(AdsPackage::kCloseButtonDelaySeconds + 0.1, kFrame);
        Tap(Named("AdCloseButton"));
        mouse.EndEvents(static_cast<float>(kFrame));
        EXPECT_EQ(mouse.mouseCaptured(), c.capturedBefore);
        EXPECT_EQ(relative, c.capturedBefore);
        // The next one starts free.
        mouse.Handle([] {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            return e;
        }());
        mouse.ForgetCapture();
        mouse.Handle([] {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            return e;
        }());
        frame();
        ASSERT_FALSE(mouse.mouseCaptured());
        world->Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
    }
}

TEST_F(AdsOverlayViewTest, RewardedCardCountsDownAndCanBeClosedAtAnyTime) {
    ads().ShowRewardedVideo({});
    world->Frame(kFrame);
    EXPECT_TRUE(Named("AdRewarded").activeInHierarchy());
    EXPECT_TRUE(Named("AdCloseButton").activeInHierarchy());
    const std::string first = Named("AdRewardCountdown").GetComponent<Text>()->text();
    EXPECT_EQ(first, "Reward in 5 s");
    world->Advance(AdsPackage::kRewardedSeconds, kFrame);
    EXPECT_NE(Named("AdRewardCountdown").GetComponent<Text>()->text(), first);
    Tap(Named("AdCloseButton"));
    EXPECT_FALSE(Named("AdRewarded").activeInHierarchy());
}

// Phones differ in shape and in their unsafe borders; on each the banner spans the safe area's
// width at its edge and nothing of the touch controls lies under it.
TEST_F(AdsOverlayViewTest, BannerSpansTheSafeAreaAndTheControlsMoveClearOfIt) {
    struct Case {
        int w, h;
        Vec4 insets;  // left, top, right, bottom, pixels
        AdsBannerPosition position;
    } cases[] = {
        {1280, 720, {0, 0, 0, 0}, AdsBannerPosition::BOTTOM},
        {2400, 1080, {90, 0, 90, 50}, AdsBannerPosition::BOTTOM},
        {1024, 768, {0, 0, 0, 0}, AdsBannerPosition::BOTTOM},
        {2340, 1080, {0, 60, 0, 0}, AdsBannerPosition::TOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        for (Canvas* canvas : {levelCanvas, &AdsCanvas()}) {
            canvas->SetScreenSize(c.w, c.h);
            canvas->SetSafeInsets(c.insets);
        }
        controls->interactButton->SetActive(true);
        controls->dropButton->SetActive(true);
        controls->standUpButton->SetActive(true);
        GameObject* pieces[] = {&controls->joystick->gameObject(), controls->interactButton,
                                controls->dropButton, controls->standUpButton,
                                controls->pauseButton};
        const UiRect stickBefore = ScreenRect(*pieces[0]);

        ads().ShowBanner(c.position, AdsBannerType::SmartBanner);
        world->Frame(kFrame);
        GameObject& banner = Named("AdBanner");
        ASSERT_TRUE(banner.activeInHierarchy());
        const UiRect b = ScreenRect(banner);
        const UiRect safe = AdsCanvas().ToScreen(AdsCanvas().safeRect());
        EXPECT_NEAR(b.position.x, safe.position.x, 0.5f);
        EXPECT_NEAR(b.size.x, safe.size.x, 0.5f);
        const float edge =
            c.position == AdsBannerPosition::BOTTOM ? b.position.y + b.size.y : b.position.y;
        EXPECT_NEAR(edge,
                    c.position == AdsBannerPosition::BOTTOM ? safe.position.y + safe.size.y
                                                            : safe.position.y,
                    0.5f);
        for (GameObject* p : pieces) EXPECT_FALSE(Overlap(ScreenRect(*p), b)) << p->name();

        ads().HideBanner();
        world->Frame(kFrame);
        EXPECT_FALSE(banner.activeInHierarchy());
        EXPECT_EQ(ScreenRect(*pieces[0]), stickBefore) << "the controls come back down";
    }
}

}  // namespace
}  // namespace lh
