// The main menu resumes the saved level: level one on first launch, the stored level after,
// and level one again when the store holds something that is no level.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ads/ads_package.h"
#include "engine/context/app_context.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"
#include "game/story/level_flow.h"
#include "game/story/main_menu_launcher.h"
#include "game/services/ads/ads_controller.h"

namespace lh {
namespace {

// A build of four scenes: a menu carrying the ads facade and the launcher with its loading
// label, and three levels that each leave a marker.
struct MenuApp {
    AppContext context;  // declared first: ends after the world
    World world;
    double realtime = 0;

    explicit MenuApp(std::optional<int> stored) {
        if (stored) Settings::SetInt(LevelFlow::kProgressKey, *stored);
        world.SetRealtimeSource([this] { return realtime; });
        world.RegisterScene(0, "MainMenu", [](World& w) {
            w.CreateObject("Ads").AddComponentWith<AdsController>(
                [](AdsController& c) { c.directActivation = true; });
            GameObject& label = w.CreateObject("LoadingText");
            label.SetActive(false);
            w.CreateObject("Launcher").AddComponentWith<MainMenuLauncher>([&](MainMenuLauncher& m) {
                m.loadingTxt = label.handle();
            });
        });
        for (int i = 1; i <= 3; ++i)
            world.RegisterScene(i, i == 1 ? "Level1" : "Scene" + std::to_string(i), [i](World& w) {
                w.CreateObject("Level" + std::to_string(i) + "Marker");
            });
        // Another scene of the build that is no level (the showcase room).
        world.RegisterScene(10, "Demo", [](World& w) { w.CreateObject("DemoMarker"); });
        world.LoadSceneNow("MainMenu");
        world.Frame(1.0 / 60);
    }
    MainMenuLauncher& launcher() const { return *world.FindComponent<MainMenuLauncher>(); }
    // The level scene that is loaded now (0 while the menu is still up).
    int LoadedLevel() const {
        for (int i = 1; i <= 3; ++i)
            if (world.Find("Level" + std::to_string(i) + "Marker")) return i;
        return 0;
    }
};

TEST(MainMenuLauncher, FirstLaunchStoresLevelOneAndPlayLoadsIt) {
    MenuApp app(std::nullopt);
    EXPECT_TRUE(Settings::HasKey(LevelFlow::kProgressKey));
    EXPECT_EQ(Settings::GetInt(LevelFlow::kProgressKey), 1);

    app.world.Advance(AdsPackage::kLoadSeconds + 0.1);
    app.realtime = 100;
    app.launcher().OnPlayBtnClicked();
    EXPECT_TRUE(app.world.Find("LoadingText")->activeSelf());
    EXPECT_EQ(AdsPackage::Instance().overlay(), AdsPackage::Overlay::Interstitial)
        << "play asks for an ad";
    EXPECT_EQ(app.LoadedLevel(), 0) << "the load is asynchronous: the label gets drawn first";
    app.world.Advance(0.1);
    EXPECT_EQ(app.LoadedLevel(), 1);
}

TEST(MainMenuLauncher, PlayResumesTheStoredLevelAndFallsBackToLevelOneOnABadValue) {
    struct Case {
        int stored;
        int loads;
        bool logged;
    } cases[] = {
        {1, 1, false}, {2, 2, false}, {3, 3, false},     {0, 1, true},  // the menu itself
        {-4, 1, true}, {7, 1, true},  {123456, 1, true}, {10, 1, true},  // the showcase room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        Log::Capture log;
        MenuApp app(c.stored);
        EXPECT_EQ(Settings::GetInt(LevelFlow::kProgressKey), c.stored)
            << "a stored value is left alone";
        app.launcher().OnPlayBtnClicked();
        app.world.Advance(0.1);
        EXPECT_EQ(app.LoadedLevel(), c.loads);
        EXPECT_FALSE(app.world.Find("DemoMarker"));
        EXPECT_EQ(log.Contains("saved level " + std::to_string(c.stored) + " is not a level"),
                  c.logged);
    }
}

}  // namespace
}  // namespace lh
