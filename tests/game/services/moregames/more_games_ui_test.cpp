/*
 * Exercises the more-games button and panel inside a simulated app start that talks to a loopback
 * web host. A test first sets the host's answers, then calls Start with the closure from
 * MoreGamesUi::Builder, which builds the menu while the scene loads and leaves handles to it in
 * the fixture. Run then advances frames so that downloads, picture decoding and the components'
 * periodic checks can progress. ShowPanel makes the panel fill again, and Shown reads the result
 * back as game ids. The link test at the end uses a bare panel and needs no world.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/moregames/more_games_button_activator.h"
#include "game/services/moregames/more_games_panel.h"
#include "tests/game/services/moregames/moregames_test_site.h"

namespace lh {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A menu with the more-games button (a label under it) and a panel of `spots` spots, all
// built in the first scene next to the catalogue manager.
struct MoreGamesUi {
    Handle<MoreGamesButtonActivator> activator;
    Handle<MoreGamesPanel> panel;
    std::vector<Handle<GameObject>> spots;

    // The closure keeps a pointer to this object and fills the handles only when the scene is
    // built, so they are of no use until Start has returned.
    std::function<void(World&)> Builder(int spotCount,
                                        std::function<void(MoreGamesButtonActivator&)> init = {}) {
        return [this, spotCount, init](World& w) {
            GameObject& panelObj = w.CreateObject("MoreGamesPanel");
            // Handles from an earlier build would otherwise stay in front of the new ones.
            spots.clear();
            for (int i = 0; i < spotCount; ++i) {
                GameObject& s = w.CreateObject("Spot" + std::to_string(i), &panelObj);
                s.AddComponent<Image>();
                s.AddComponent<Button>();
                spots.push_back(s.handle());
            }
            // The spot list has to be complete by now, because the panel receives it in this
            // initializer.
            panel = HandleOf(&panelObj.AddComponentWith<MoreGamesPanel>(
                [&](MoreGamesPanel& p) { p.moreGamesSpots = spots; }));
            panelObj.SetActive(false);

            GameObject& button = w.CreateObject("MoreGamesButton");
            button.AddComponent<Image>();
            button.AddComponent<Button>();
            w.CreateObject("MoreGamesButtonLabel", &button).AddComponent<Text>();
            activator =
                HandleOf(&button.AddComponentWith<MoreGamesButtonActivator>([&](MoreGamesButtonActivator& a) {
                    a.moreGamesPanel = panelObj.handle();
                    // Runs after the panel is assigned, so a test can override anything set here.
                    // An empty std::function would throw if called.
                    if (init) init(a);
                }));
        };
    }
    GameObject& panelObject() const { return panel->gameObject(); }
};

class MoreGamesUiTest : public test::MoreGamesSite {
protected:
    // A catalogue of `count` promoted games g0, g1, ... with images of distinct widths.
    void ServeGames(int count) {
        // An explicit array makes zero games serialise as [] instead of null.
        json all = json::array();
        for (int i = 0; i < count; ++i) {
            const std::string id = "g" + std::to_string(i);
            all.push_back({{"gameIdentifier", id},
                           {"gameState", true},
                           {"textureFullName", id + ".png"},
                           {"advertisingImageLink", ImageUrl(id)},
                           {"destinationLink", "https://example.org/" + id}});
            // The address has no extension while textureFullName does: g1 is fetched from /img/g1
            // and cached as g1.png, the name the broken-image test overwrites.
            Serve("/img/" + id, {200, test::PngOf(10 + i, 10, 50)});
        }
        ServeCatalogue({200, json{{"allData", all}}.dump()});
    }
    // Hides and shows the panel, then lets it fill.
    void ShowPanel() {
        // Filling is tied to the panel becoming active, so it must be hidden first. Each 0.05 s
        // run is about three frames.
        ui.panelObject().SetActive(false);
        Run(0.05);
        ui.panelObject().SetActive(true);
        Run(0.05);
    }
    // The game id each spot shows ("" for a hidden spot).
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& s : ui.spots) {
            const std::string pic = s->GetComponent<Image>()->picture();
            // The stem turns g0.png into g0. The result keeps one entry per spot, so gaps left by
            // hidden spots stay visible to the caller.
            out.push_back(s->activeSelf() ? fs::path(pic).stem().string() : "");
        }
        return out;
    }

    MoreGamesUi ui;
};

TEST_F(MoreGamesUiTest, TheButtonAppearsAtTheFirstCheckAfterTheCatalogueIsReady) {
    ServeGames(2);
    MoreGamesManager& m = Start(true, ui.Builder(4));
    MoreGamesButtonActivator& a = *ui.activator;
    Run(0.05);
    EXPECT_FALSE(a.shown());
    EXPECT_FALSE(a.gameObject().children()[0]->GetComponent<Text>()->enabled());
    double readyAt = -1, shownAt = -1;
    // Steps one frame at a time, for at most six seconds of game time, so both moments are known
    // to within a frame.
    for (int frame = 0; frame < 6 * 60 && shownAt < 0; ++frame) {
        Run(1.0 / 60.0);
        // The guard keeps the first frame on which the data was ready; later frames must not move
        // it.
        if (readyAt < 0 && m.HAS_GRABBED_DATA()) readyAt = world->time();
        if (a.shown()) shownAt = world->time();
    }
    ASSERT_GE(readyAt, 1.0);  // the first completion check is a second after the catalogue
    // Ready at 1.10 s means shown by 1.35 s at the latest. The small margin absorbs rounding from
    // summing frame times.
    EXPECT_LE(shownAt - readyAt, 0.25 + 1e-6);
    EXPECT_TRUE(a.gameObject().children()[0]->GetComponent<Text>()->enabled());
    EXPECT_EQ(a.moreGamesButton->listenerCount(), 1u);
    a.moreGamesButton->Click();
    EXPECT_TRUE(ui.panelObject().activeSelf());
}

TEST_F(MoreGamesUiTest, TheButtonGivesUpAfterItsCheckingAttempts) {
    // With the catalogue missing, the data never becomes ready and each check fails.
    ServeCatalogue({404, ""});
    Start(true, ui.Builder(4, [](MoreGamesButtonActivator& a) { a.maxCheckingAttempts = 8; }));
    Run(10);
    MoreGamesButtonActivator& a = *ui.activator;
    // Ten seconds is far more than eight checks need, so an exact count also proves that checking
    // stopped.
    EXPECT_EQ(a.checkAttempts, 8);
    EXPECT_FALSE(a.shown());
    EXPECT_FALSE(a.moreGamesButton->interactable);
    // A click on a button that is not interactable must have no effect.
    a.moreGamesButton->Click();
    EXPECT_FALSE(ui.panelObject().activeSelf());
}

TEST_F(MoreGamesUiTest, FewerGamesThanSpotsShowsThemInCatalogueOrder) {
    ServeGames(3);
    Start(true, ui.Builder(5));
    // Leaves time for the catalogue, the images and the delayed completion check before the panel
    // is first shown.
    Run(3);
    ShowPanel();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"g0", "g1", "g2", "", ""}));
}

TEST_F(MoreGamesUiTest, SpotsShowDistinctRandomGamesAndATapOpensTheGameShown) {
    ServeGames(5);
    // A fixed seed makes the draws repeatable, so the check for differing draws cannot fail by
    // chance from run to run.
    Random::Seed(7);
    Start(true, ui.Builder(3));
    Run(3);
    ASSERT_TRUE(MoreGamesManager::instance->HAS_GRABBED_DATA());
    TraceRecorder trace;
    // Holds ordered lists, so the same three games in another order count as another draw. Five
    // games in three spots allow 5 * 4 * 3 = 60 of them.
    std::set<std::vector<std::string>> draws;
    for (int showing = 0; showing < 12; ++showing) {
        ShowPanel();
        const std::vector<std::string> shown = Shown();
        draws.insert(shown);
        // A repeated game would shrink the set: g1, g1, g4 gives 2.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u);
        for (size_t i = 0; i < ui.spots.size(); ++i) {
            SCOPED_TRACE(shown[i]);
            Button* b = ui.spots[i]->GetComponent<Button>();
            // The spots are reused on every showing, so a fill that only added its listener would
            // give 2 on the second showing and open two links per tap.
            ASSERT_EQ(b->listenerCount(), 1u);
            // Drops the events of earlier taps, so the count below belongs to this tap alone.
            trace.Clear();
            b->Click();
            const auto opened = trace.Of("open_url");
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0]["url"], "https://example.org/" + shown[i]);
        }
    }
    EXPECT_GT(draws.size(), 1u);  // a new choice on every showing
}

TEST_F(MoreGamesUiTest, ASpotWhoseCachedImageIsBrokenIsHidden) {
    ServeGames(3);
    Start(true, ui.Builder(4));
    Run(3);
    // The temporary stream closes at the end of this statement, so the damaged file is on disk
    // before the panel reads it.
    std::ofstream(Cached("g1.png"), std::ios::binary | std::ios::trunc) << "not a picture";
    ShowPanel();
    // The broken game leaves a gap: g2 stays in the third spot and does not move up.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"g0", "", "g2", ""}));
}

TEST_F(MoreGamesUiTest, APanelShownBeforeTheCatalogueFillsOnceItIsReady) {
    ServeGames(2);
    Start(true, ui.Builder(3));
    ui.panelObject().SetActive(true);
    Run(0.1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", ""}));
    Run(4);  // the panel retries every two seconds
    EXPECT_EQ(Shown(), (std::vector<std::string>{"g0", "g1", ""}));
}

TEST(UrlOpening, OnlyWebLinksAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case, and a web scheme alone is not enough: a link
    // with no host or with a line break is refused too.
    const Case cases[] = {
        {"https://example.org/store?id=1", true},
        {"HTTP://example.org/", true},
        {"market://details?id=x", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://example.org/\nnext", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        TraceRecorder trace;
        // A new capture for each case keeps an earlier refusal from satisfying the check below.
        Log::Capture log;
        MoreGamesPanel panel;
        panel.OnOpenMoreGameBtnClicked(c.url);
        EXPECT_EQ(trace.Of("open_url").size(), c.opened ? 1u : 0u);
        EXPECT_EQ(log.Contains("refusing to open"), !c.opened);
    }
}

}  // namespace
}  // namespace lh
