#include "engine/context/app_context.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/net/reachability.h"
#include "engine/net/web_host.h"
#include "engine/ui/touch_controls.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Everything a context holds starts fresh inside it and is back as it was after it, even
// with an ad up, a key held and the player's settings applied when it ends.
TEST(AppContext, EachContextStartsFreshAndGivesEverythingBackAtItsEnd) {
    AppContext outer;
    Settings::SetInt("Outer", 1);
    Input::SetButton(InputSource::Keyboard, "Jump", true);
    Input::BeginFrame();
    Audio::SetMasterVolume(0.5f);
    SetWebHost("http://outer.example/");
    Reachability::Force(false);
    AdsPackage& outerAds = AdsPackage::Instance();
    {
        AppContext inner;
        EXPECT_FALSE(Settings::HasKey("Outer"));
        EXPECT_FALSE(Input::GetButton("Jump"));
        EXPECT_FALSE(Input::anyUse());
        EXPECT_FLOAT_EQ(Audio::masterVolume(), 1.0f) << "a fresh run's volume";
        EXPECT_NE(&AdsPackage::Instance(), &outerAds);
        EXPECT_FALSE(AdsPackage::Instance().initialized());

        // The inner run changes all of it, and ends with an interstitial holding the game.
        Settings::SetInt("Inner", 2);
        Audio::SetMasterVolume(0.2f);
        TouchControls::SetStyle(1.5f, 0.4f);
        SetWebHost("http://inner.example/");
        Reachability::Force(true);
        World world;
        AdsPackage::Instance().Initialize();
        world.Advance(AdsPackage::kLoadSeconds + 0.1, kFrame);
        AdsPackage::Instance().ShowInterstitial({});
        ASSERT_TRUE(Input::blocked());
        ASSERT_TRUE(Audio::paused());
    }
    EXPECT_EQ(Settings::GetInt("Outer"), 1);
    EXPECT_FALSE(Settings::HasKey("Inner"));
    EXPECT_TRUE(Input::GetButton("Jump")) << "the outer run's held key is still held";
    EXPECT_FALSE(Input::blocked());
    EXPECT_FALSE(Audio::paused()) << "the inner run's ad let go of the sound";
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 0.5f);
    EXPECT_FLOAT_EQ(TouchControls::sizeFactor(), 1.0f);
    EXPECT_EQ(WebHost(), "http://outer.example/");
    EXPECT_EQ(Reachability::forced(), std::optional<bool>(false));
    EXPECT_EQ(&AdsPackage::Instance(), &outerAds);
}

// A context that ends before a later one (two test levels, the first let go first) leaves
// the later one current.
TEST(AppContext, AScopeEndingOutOfOrderLeavesTheOthersCurrent) {
    auto first = std::make_unique<AppContext>();
    Settings::SetInt("Key", 1);
    auto second = std::make_unique<AppContext>();
    Settings::SetInt("Key", 2);
    first.reset();
    EXPECT_EQ(Settings::GetInt("Key"), 2);
    second.reset();
    EXPECT_FALSE(Settings::HasKey("Key")) << "the process-wide store never saw either";
}

}  // namespace
}  // namespace lh
