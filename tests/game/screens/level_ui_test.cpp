// A level's screen built from its description: the checklist the level scripts drive, the
// controls and panels at their starting state, and a checklist panel without gaps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/ads/ads_overlay_view.h"
#include "engine/context/app_context.h"
#include "engine/core/animator.h"
#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/os/platform.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_reservation.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/touch_joystick.h"
#include "engine/ui/touch_router.h"
#include "engine/ui/vertical_stack.h"
#include "game/player/interact.h"
#include "game/screens/captions.h"
#include "game/screens/level_ui.h"
#include "game/screens/settings_panel.h"
#include "game/services/ads/ads_controller.h"
#include "game/story/checklist.h"
#include "game/story/level_flow.h"
#include "game/story/level_one_manager.h"

namespace lh {
namespace {

LevelScreenTexts SpecWithLines(int level, const std::vector<int>& lineCounts, std::string fake = "",
                               std::string feedMe = "") {
    LevelScreenTexts texts;
    texts.levelNumber = level;
    texts.introTitle = "Evening " + std::to_string(level);
    texts.introLine = "Look after the baby.";
    texts.instructionsLine = "Walk with the stick, look with the right side, tap Use.";
    for (size_t g = 0; g < lineCounts.size(); ++g) {
        ChecklistGroupTexts group{"Group " + std::to_string(g), {}};
        for (int i = 0; i < lineCounts[g]; ++i)
            group.lines.push_back("Task " + std::to_string(g) + "." + std::to_string(i));
        texts.groups.push_back(group);
    }
    texts.specialFakeText = std::move(fake);
    texts.feedMeText = std::move(feedMe);
    return texts;
}

bool HasOnDuty(const GameObject& o) {
    const auto* a = o.GetComponent<Animator>();
    return a && a->HasParameter(Checklist::kOnDuty);
}

TEST(LevelUi, BuildsEachLevelsChecklistAtItsStartingState) {
    struct Case {
        int level;
        std::vector<int> lines;
        std::string fake, feedMe;
    } cases[] = {
        {1, {2, 3, 3, 1, 0, 3, 1}, "", ""},
        {2, {3, 4, 3, 1}, "", ""},
        {3, {1, 3, 1, 4, 2}, "Find the baby", "FEED ME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        World world;
        LevelUi ui = BuildLevelUi(world, SpecWithLines(c.level, c.lines, c.fake, c.feedMe), {});
        ASSERT_EQ(ui.allGroups.size(), c.lines.size());
        for (size_t g = 0; g < c.lines.size(); ++g) {
            const GameObject& group = ui.allGroups[g]->gameObject();
            EXPECT_EQ(group.activeSelf(), g == 0) << "group " << g;
            EXPECT_TRUE(HasOnDuty(group));
            ASSERT_EQ(group.childCount(), static_cast<size_t>(c.lines[g])) << "group " << g;
            for (size_t i = 0; i < group.childCount(); ++i) {
                const GameObject& line = *group.child(i);
                EXPECT_NE(line.GetComponent<Text>(), nullptr);
                EXPECT_TRUE(HasOnDuty(line));
                EXPECT_EQ(line.activeSelf(), i == 0) << "group " << g << " line " << i;
            }
        }
        EXPECT_EQ(ui.specialFakeText.alive(), !c.fake.empty());
        if (Text* fake = ui.specialFakeText.get()) {
            EXPECT_FALSE(fake->gameObject().activeSelf());
            EXPECT_TRUE(HasOnDuty(fake->gameObject()));
        }
        EXPECT_EQ(ui.feedMeCanvas.alive(), !c.feedMe.empty());
        if (GameObject* feed = ui.feedMeCanvas.get()) {
            EXPECT_FALSE(feed->activeSelf());
        }

        EXPECT_FALSE(ui.controls->interactButton->activeSelf());
        EXPECT_FALSE(ui.controls->dropButton->activeSelf());
        EXPECT_FALSE(ui.controls->standUpButton->activeSelf());
        EXPECT_TRUE(ui.controls->pauseButton->activeSelf());
        EXPECT_TRUE(ui.handImageObj->activeSelf());
        EXPECT_EQ(ui.interactionDesc->text(), "");
        EXPECT_TRUE(ui.introPanel->activeSelf());
        EXPECT_FALSE(ui.instructionsPanel->activeSelf());
        EXPECT_FALSE(ui.levelWinPanel->activeSelf());
        EXPECT_FALSE(ui.pausePanel->activeSelf());
    }
}

// Every active child of a stack starts right where the one before it ends (plus the spacing);
// a group's lines hang right under its title row; a row folded to zero height takes no room.
void ExpectNoGaps(const GameObject& stackObject) {
    const auto& stack = *stackObject.GetComponent<VerticalStack>();
    std::optional<float> expectedTop;
    if (stack.childrenBelow) {
        const UiRect own = stackObject.GetComponent<RectTransform>()->LayoutRect();
        expectedTop = own.position.y + own.size.y + stack.spacing;
    }
    for (const GameObject* child : stackObject.children()) {
        if (!child->activeSelf()) continue;
        const UiRect r = child->GetComponent<RectTransform>()->LayoutRect();
        const auto* stacked = child->GetComponent<VerticalStack>();
        if ((stacked ? stacked->StackedHeight() : r.size.y) <= 0) continue;
        if (expectedTop) {
            EXPECT_NEAR(r.position.y, *expectedTop, 1e-3) << child->name();
        }
        const auto* nested = child->GetComponent<VerticalStack>();
        expectedTop = r.position.y + (nested ? nested->StackedHeight() : r.size.y) + stack.spacing;
        if (nested) ExpectNoGaps(*child);
    }
}

TEST(LevelUi, ChecklistPanelStacksWhatIsShownWithoutGaps) {
    World world;
    LevelUi ui = BuildLevelUi(world, SpecWithLines(3, {1, 3, 1, 4, 2}, "Find the baby"), {});
    Checklist checklist(ui.allGroups);
    GameObject& panel = *ui.allGroups[0]->gameObject().parent();
    auto panelHeight = [&] { return panel.GetComponent<RectTransform>()->LayoutRect().size.y; };
    std::vector<float> heights;
    // The checklist the way level three moves it: lines shown, groups closed and opened, the
    // extra task shown between groups and hidden again under a shown group, lines hidden.
    const std::vector<std::function<void()>> steps = {
        [] {},
        [&] { checklist.CloseTaskGroup(0, {0}, 1); },
        [&] { checklist.AdvanceTaskLine(1, 0); },
        [&] { checklist.AdvanceTaskLine(1, 1); },
        [&] {
            for (int i : {0, 1, 2}) checklist.HideTaskLine(1, i);
            ui.specialFakeText->gameObject().SetActive(true);
        },
        [&] { checklist.ShowTaskGroup(2); },
        [&] { ui.specialFakeText->gameObject().SetActive(false); },
        [&] { checklist.CloseTaskGroup(2, {0}, 3); },
        [&] { checklist.AdvanceTaskLine(3, 0); },
    };
    for (size_t s = 0; s < steps.size(); ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        steps[s]();
        world.Frame(1.0 / 60);
        ExpectNoGaps(panel);
        // The panel's background ends under its last shown child, with its bottom padding.
        const GameObject* last = nullptr;
        for (const GameObject* ch : panel.children())
            if (ch->activeSelf()) last = ch;
        ASSERT_NE(last, nullptr);
        const UiRect lastRect = last->GetComponent<RectTransform>()->LayoutRect();
        const auto* nested = last->GetComponent<VerticalStack>();
        const float contentBottom =
            lastRect.position.y + (nested ? nested->StackedHeight() : lastRect.size.y);
        const UiRect panelRect = panel.GetComponent<RectTransform>()->LayoutRect();
        EXPECT_NEAR(panelRect.position.y + panelRect.size.y,
                    contentBottom + panel.GetComponent<VerticalStack>()->padding.w, 1e-3);
        heights.push_back(panelHeight());
    }
    // Showing lines grows the panel, closing a group shrinks it.
    EXPECT_GT(heights[2], heights[1]);
    EXPECT_LT(heights[4], heights[3]);
}

TEST(LevelUi, ResumeControlResumesTheLevelAndPanelsOnlyBlockTouchesWhileShown) {
    AppContext context;
    World world;
    world.CreateObject("Ads").AddComponent<AdsController>();
    auto& script = world.CreateObject("LevelManager").AddComponent<LevelOneManager>();
    LevelUi ui = BuildLevelUi(world, SpecWithLines(1, {2, 3, 3, 1, 0, 3, 1}),
                              [&script](int resume) { script.OnPauseBtnClicked(resume); });
    script.pausePanel = ui.pausePanel;
    script.allGroups = ui.allGroups;
    world.Frame(1.0 / 60);

    TouchRouter router(world);
    const UiRect stick = ui.controls->joystick->GetComponent<RectTransform>()->LayoutRect();
    const Vec2 onStick = stick.centre() + Vec2(stick.size.x * 0.3f, 0);
    auto stickTakes = [&] {
        router.PointerDown(1, onStick);
        router.EndEvents(1.0f / 60);
        const bool moved = ui.controls->joystick->value().x > 0;
        router.PointerUp(1, onStick);
        router.EndEvents(1.0f / 60);
        return moved;
    };
    const Vec2 centre = Vec2(1280, 720) * 0.5f;
    EXPECT_TRUE(stickTakes()) << "the intro panel does not block the stick";
    EXPECT_TRUE(router.ViewAt(centre)) << "the view takes the mouse";

    script.OnPauseBtnClicked(0);
    EXPECT_EQ(world.timeScale(), 0);
    EXPECT_FALSE(stickTakes()) << "the pause panel covers the controls";
    EXPECT_FALSE(router.ViewAt(centre)) << "the pause panel covers the view: no mouse capture";
    ui.resumeButton->Click();
    EXPECT_EQ(world.timeScale(), 1);
    EXPECT_FALSE(ui.pausePanel->activeSelf());
    EXPECT_TRUE(stickTakes()) << "a hidden pause panel blocks nothing";
}

// The dot marks where the ray goes, the view's centre; the hand icon sits beside it, outside
// the aim cone's circle so it never covers what a tap takes, the label below, and both stay
// inside the safe area on wide and narrow screens.
TEST(LevelUi, AimDotAtTheViewsCentreWithTheHandBesideItOutsideTheAimCone) {
    const Vec2 screens[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
    for (const Vec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        World world;
        LevelUi ui = BuildLevelUi(world, SpecWithLines(1, {1}), {});
        Canvas& canvas = *ui.canvas->GetComponent<Canvas>();
        canvas.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        auto rect = [&](const char* name) {
            return ui.canvas->FindChild(name)->GetComponent<RectTransform>()->LayoutRect();
        };
        const UiRect dot = rect("AimDot");
        const UiRect hand = ui.handImageObj->GetComponent<RectTransform>()->LayoutRect();
        const UiRect label =
            ui.interactionDesc->gameObject().GetComponent<RectTransform>()->LayoutRect();
        const Vec2 centre = canvas.layoutSize() * 0.5f;
        EXPECT_LT(glm::distance(dot.centre(), centre), 0.5f);
        EXPECT_LT(dot.size.x, 20.0f);
        // The cone's edge on the canvas: the view's vertical field spans the canvas's height.
        const float halfFov = glm::radians(Camera().fieldOfView / 2);
        const float cone =
            centre.y / std::tan(halfFov) * std::tan(glm::radians(Interact().aimConeDegrees));
        EXPECT_GE(hand.position.x, centre.x + cone);
        EXPECT_NEAR(hand.centre().y, centre.y, 0.5f);
        EXPECT_GE(label.position.y, centre.y + 60);  // clear of an item at arm's length
        EXPECT_GE(label.position.y, hand.position.y + hand.size.y);
        const UiRect safe = canvas.safeRect();
        EXPECT_TRUE(safe.Contains(label.position) && safe.Contains(label.position + label.size));
        EXPECT_TRUE(safe.Contains(hand.position) && safe.Contains(hand.position + hand.size));
    }
}

// The instructions card speaks of the device in the player's hands, from the first frame, and
// goes once the first task is done.
TEST(LevelUi, TheInstructionsFollowTheInputInUse) {
    AppContext context;
    {
        LevelScreenTexts texts = SpecWithLines(1, {1});
        texts.instructionsKeys = "keys";
        texts.instructionsPad = "pad";
        World world;
        LevelUi ui = BuildLevelUi(world, texts, {});
        world.Find("InstructionsPanel")->SetActive(true);  // as the level shows it
        world.Frame(1.0 / 60);
        const Text& line = *world.Find("InstructionsLine")->GetComponent<Text>();
        EXPECT_EQ(line.text(), Platform::IsDesktop() ? "keys" : texts.instructionsLine)
            << "before anything is used";
        struct Case {
            InputSource used;
            const char* says;
        } cases[] = {
            {InputSource::Gamepad, "pad"},
            {InputSource::Touch, "Walk with the stick, look with the right side, tap Use."},
            {InputSource::Mouse, "keys"},
            {InputSource::Script, "keys"},  // a QA script changes nothing
            {InputSource::Keyboard, "keys"}};
        for (const Case& c : cases) {
            Input::NoteUse(c.used);
            world.Frame(1.0 / 60);
            EXPECT_EQ(line.text(), c.says) << static_cast<int>(c.used);
        }
        // The first task done, the card has served and goes.
        Checklist list(ui.allGroups);
        list.TickTaskLine(0, 0);
        world.Frame(1.0 / 60);
        EXPECT_FALSE(world.Find("InstructionsPanel")->activeSelf());
    }
    {
        // A finger tapped Play (a phone's browser runs the desktop build): the card starts with
        // the words for touch.
        InputScope freshInput;
        Input::NoteUse(InputSource::Touch);
        LevelScreenTexts texts = SpecWithLines(1, {1});
        texts.instructionsKeys = "keys";
        World world;
        BuildLevelUi(world, texts, {});
        world.Find("InstructionsPanel")->SetActive(true);
        world.Frame(1.0 / 60);
        EXPECT_EQ(world.Find("InstructionsLine")->GetComponent<Text>()->text(),
                  texts.instructionsLine);
    }
}

// The label under the dot, the "come closer" cue and the arrow's room name each sit on a dark
// plate about as wide as their text while they say something, and on none while empty.
TEST(LevelUi, OneLineLabelsSitOnAPlateAsWideAsTheirText) {
    AppContext context;
    {
        World world;
        LevelUi ui = BuildLevelUi(world, SpecWithLines(1, {1}), {});
        world.Find("TaskArrow")->SetActive(true);
        const struct {
            const char* label;
            const char* plate;
        } cases[] = {{"InteractionDesc", "InteractionDescPlate"},
                     {"CloserCue", "CloserCuePlate"},
                     {"TaskArrowRoom", "TaskArrowRoomPlate"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.label);
            Text& text = *world.Find(c.label)->GetComponent<Text>();
            const Image& plate = *world.Find(c.plate)->GetComponent<Image>();
            const RectTransform& rect = *world.Find(c.plate)->GetComponent<RectTransform>();
            text.SetText("Put Baby in Bed");
            world.Frame(1.0 / 60);
            EXPECT_TRUE(plate.enabled());
            const float perGlyph = rect.size.x / 15;
            EXPECT_GT(perGlyph, text.fontSize * 0.45f);
            EXPECT_LT(perGlyph, text.fontSize * 0.9f);
            text.SetText("Nursery, upstairs, the long way");
            world.Frame(1.0 / 60);
            EXPECT_GT(rect.size.x, 15 * perGlyph) << "wider with a longer text";
            text.SetText("");
            world.Frame(1.0 / 60);
            EXPECT_FALSE(plate.enabled());
        }
    }
}

// The intro card goes by itself: its bar fills while it shows. The instructions card goes
// after a while of play even with no task done (a captured mouse cannot click its OK); a
// paused level does not count.
TEST(LevelUi, TheIntroBarFillsAndTheInstructionsGoByThemselves) {
    AppContext context;
    {
        World world;
        BuildLevelUi(world, SpecWithLines(1, {1}), {});
        auto width = [&] {
            return world.Find("IntroBarFill")->GetComponent<RectTransform>()->size.x;
        };
        const float full = world.Find("IntroBar")->GetComponent<RectTransform>()->size.x;
        world.Advance(LevelFlow::kInstructionsDelaySeconds / 2, 1.0 / 60);
        EXPECT_NEAR(width(), full / 2, full * 0.05f);
        world.Advance(LevelFlow::kInstructionsDelaySeconds, 1.0 / 60);
        EXPECT_FLOAT_EQ(width(), full);

        GameObject& card = *world.Find("InstructionsPanel");
        card.SetActive(true);
        world.Advance(5, 1.0 / 60);
        Time::SetTimeScale(0);
        world.Advance(30, 1.0 / 60);
        EXPECT_TRUE(card.activeSelf()) << "paused, the card waits";
        Time::SetTimeScale(1);
        world.Advance(5, 1.0 / 60);
        EXPECT_TRUE(card.activeSelf()) << "10 s of play";
        world.Advance(6, 1.0 / 60);
        EXPECT_FALSE(card.activeSelf()) << "16 s of play";
    }
}

// A caption while the instructions card shows, with the banner's room taken: it covers the
// card whole (no half of the card's text peeking out round it), clear of the context label
// under the dot, and goes back to its own size once the card is gone.
TEST(LevelUi, ACaptionOverTheInstructionsLeavesTheContextLabelClear) {
    AppContext context;
    {
        World world;
        LevelUi ui = BuildLevelUi(world, SpecWithLines(1, {1}), {});
        ScreenReservation::Set(world, 0, AdsOverlayView::kBannerRoom);
        world.Find("InstructionsPanel")->SetActive(true);
        ui.captions->Show("[The baby calls for you: \"Mama!\"]", 3);
        world.Frame(1.0 / 60);
        auto rectOf = [&](const char* name) {
            return world.Find(name)->GetComponent<RectTransform>()->LayoutRect();
        };
        const UiRect caption = rectOf("CaptionBand"), label = rectOf("InteractionDesc"),
                     card = rectOf("InstructionsPanel");
        EXPECT_GT(caption.position.y, label.position.y + label.size.y);
        EXPECT_LE(caption.position.y, card.position.y);
        EXPECT_GE(caption.position.y + caption.size.y, card.position.y + card.size.y);
        EXPECT_LE(caption.position.x, card.position.x);
        EXPECT_GE(caption.position.x + caption.size.x, card.position.x + card.size.x);
        EXPECT_EQ(world.Find("CaptionBand")->GetComponent<Image>()->color.a, 1.0f);

        world.Find("InstructionsPanel")->SetActive(false);
        world.Frame(1.0 / 60);
        const UiRect alone = rectOf("CaptionBand");
        EXPECT_LT(alone.size.y, card.size.y);
        EXPECT_GT(alone.position.y, card.position.y) << "down at the bottom edge";
    }
}

// Every card of a level (and the settings over it) lies inside the safe area, also while the
// banner takes its room, on a desktop window and on phones of several shapes.
TEST(LevelUi, EveryPanelStaysInsideTheSafeAreaWithTheBannerShown) {
    AppContext context;
    {
        World world;
        LevelUi ui = BuildLevelUi(world, SpecWithLines(1, {2, 1}), {});
        Canvas& canvas = *ui.canvas->GetComponent<Canvas>();
        ScreenReservation::Set(world, 0, AdsOverlayView::kBannerRoom);
        const char* const cards[] = {"IntroPanel", "InstructionsPanel", "WinCard",
                                     "PauseCard",  "SettingsCard",      "ChecklistPanel"};
        struct Screen {
            int w, h;
            Vec4 insets;
        } screens[] = {{1280, 720, {}}, {844, 390, {}}, {2400, 1080, {90, 0, 90, 50}}};
        for (const Screen& sc : screens) {
            SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
            canvas.SetScreenSize(sc.w, sc.h);
            canvas.SetSafeInsets(sc.insets);
            const UiRect safe = canvas.safeRect();
            for (const char* name : cards) {
                SCOPED_TRACE(name);
                const UiRect r = world.Find(name)->GetComponent<RectTransform>()->LayoutRect();
                EXPECT_GE(r.position.x, safe.position.x - 0.5f);
                EXPECT_GE(r.position.y, safe.position.y - 0.5f);
                EXPECT_LE(r.position.x + r.size.x, safe.position.x + safe.size.x + 0.5f);
                EXPECT_LE(r.position.y + r.size.y, safe.position.y + safe.size.y + 0.5f);
            }
        }
    }
}

// The pause panel by keys: the focus shows on a halo, moves with up and down, presses with E,
// and leaves the keys to the settings screen opened over it.
TEST(LevelUi, ThePausePanelTakesKeyboardFocusAndShowsIt) {
    AppContext context;
    {
        World world;
        int resumed = 0;
        LevelUi ui = BuildLevelUi(world, SpecWithLines(1, {1}), [&](int r) { resumed += r; });
        auto frame = [&] { world.Frame(1.0 / 60); };
        auto halo = [&](const char* name) {
            return world.Find(name)->GetComponent<Image>()->color.a;
        };
        ui.pausePanel.get()->SetActive(true);
        frame();
        EXPECT_EQ(halo("ResumeButtonHalo"), 0) << "no focus shows before a key is used";
        Input::NoteUse(InputSource::Keyboard);
        frame();
        EXPECT_GT(halo("ResumeButtonHalo"), 0.3f);
        Input::SetAxis(InputSource::Keyboard, "Vertical", -1);  // down
        frame();
        Input::SetAxis(InputSource::Keyboard, "Vertical", 0);
        frame();
        EXPECT_EQ(halo("ResumeButtonHalo"), 0);
        EXPECT_GT(halo("SettingsButtonHalo"), 0.3f);
        Input::SetButton(InputSource::Keyboard, "Jump", true);
        frame();
        Input::SetButton(InputSource::Keyboard, "Jump", false);
        frame();
        EXPECT_TRUE(ui.settingsPanel->isOpen());
        EXPECT_EQ(halo("SettingsButtonHalo"), 0) << "the settings screen has the keys now";
        ui.settingsPanel->Close();
        frame();
        EXPECT_GT(halo("ResumeButtonHalo"), 0.3f) << "back at the top after the screen closed";
        Input::SetButton(InputSource::Keyboard, "Jump", true);
        frame();
        EXPECT_EQ(resumed, 1);
        Input::SetButton(InputSource::Keyboard, "Jump", false);
    }
}

}  // namespace
}  // namespace lh
