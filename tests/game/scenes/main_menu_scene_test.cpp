// The main menu scene as the app starts it: the services it carries and its Play button wired
// to the launcher and its loading label. Which level Play loads is the launcher's own test.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/ads_package.h"
#include "engine/context/app_context.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "game/scenes/main_menu_scene.h"
#include "game/services/ads/ads_controller.h"
#include "game/services/review/review_prompt.h"

namespace lh {
namespace {

TEST(MainMenuScene, CarriesTheServicesAndPlayRunsTheLauncher) {
    AppContext context;
    {
        World world;
        RegisterMainMenuScene(world);
        world.RegisterScene(1, "Level1", [](World&) {});
        ASSERT_TRUE(world.LoadSceneNow(kMainMenuSceneName));
        world.Frame(1.0 / 60);
        EXPECT_TRUE(AdsController::instance.alive());
        EXPECT_TRUE(ReviewPrompt::instance.alive());
        GameObject* loading = world.Find("LoadingText");
        ASSERT_NE(loading, nullptr);
        EXPECT_FALSE(loading->activeSelf());

        world.Find("PlayButton")->GetComponent<Button>()->Click();
        EXPECT_TRUE(loading->activeSelf());
        world.Advance(0.1);
        EXPECT_EQ(world.Find("PlayButton"), nullptr) << "the menu gave way to the level";
        EXPECT_TRUE(AdsController::instance.alive()) << "the services survive the menu";
    }
}

// The banner arrives seconds after the menu; the buttons stay where the pointer found them.
TEST(MainMenuScene, ButtonsStayPutWhenTheBannerArrives) {
    AppContext context;
    Settings::SetInt(AdsController::PREF_HAS_CHECKED_ADS_STATE, 1);  // ads start with the menu
    {
        World world;
        RegisterMainMenuScene(world);
        ASSERT_TRUE(world.LoadSceneNow(kMainMenuSceneName));
        world.Frame(1.0 / 60);
        const char* const buttons[] = {"PlayButton", "SettingsButton", "MoreGamesButton",
                                       "RemoveAdsButton"};
        auto rectOf = [&](const char* name) {
            GameObject* o = world.Find(name);
            EXPECT_NE(o, nullptr) << name;
            return o ? o->GetComponent<RectTransform>()->LayoutRect() : UiRect{};
        };
        std::vector<UiRect> before;
        for (const char* b : buttons) before.push_back(rectOf(b));
        ASSERT_FALSE(AdsPackage::Instance().bannerShown());
        world.Advance(AdsController::kInitBannerDelaySeconds + AdsPackage::kLoadSeconds + 0.5);
        ASSERT_TRUE(AdsPackage::Instance().bannerShown());
        const UiRect banner = rectOf("AdBanner");
        for (size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(buttons[i]);
            const UiRect after = rectOf(buttons[i]);
            EXPECT_EQ(after.position, before[i].position);
            EXPECT_EQ(after.size, before[i].size);
            EXPECT_LE(after.position.y + after.size.y, banner.position.y) << "above the banner";
        }
    }
}

}  // namespace
}  // namespace lh
