// Canvas layout, widget state and the draw list a canvas hands the renderer, all without GL.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/animator.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fade.h"

namespace lh {
namespace {

struct UiFixture {
    World world;
    GameObject& canvasObject = world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponentWith<Canvas>([](Canvas& c) { c.safeMargin = 0; });

    GameObject& Widget(const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size,
                       GameObject* parent = nullptr) {
        GameObject& o =
            CreateUiObject(parent ? *parent : canvasObject, name, anchor, pivot, offset, size);
        o.AddComponent<Image>();
        return o;
    }
    std::vector<UiDrawCmd> Draw(double t = 0) {
        std::vector<UiDrawCmd> out;
        canvas.BuildDrawList(t, out);
        return out;
    }
};

// A fade on a panel reaches everything under it, on top of their own alpha and of fades above,
// and leaves the colours they were given as they are.
TEST(Canvas, AFadeMultipliesTheAlphaOfAWidgetAndAllUnderIt) {
    UiFixture ui;
    GameObject& panel = ui.Widget("Panel", {0, 0}, {0, 0}, {0, 0}, {200, 100});
    GameObject& row = ui.Widget("Row", {0, 0}, {0, 0}, {0, 0}, {100, 20}, &panel);
    GameObject& mark = ui.Widget("Mark", {0, 0}, {0, 0}, {0, 0}, {10, 10}, &row);
    mark.GetComponent<Image>()->color = {1, 1, 1, 0.8f};
    ui.Widget("Beside", {1, 1}, {1, 1}, {0, 0}, {10, 10});
    panel.AddComponent<UiFade>().alpha = 0.5f;
    row.AddComponent<UiFade>().alpha = 0.5f;
    const auto cmds = ui.Draw();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_FLOAT_EQ(cmds[0].colour.a, 0.5f);   // the panel
    EXPECT_FLOAT_EQ(cmds[1].colour.a, 0.25f);  // the row, under two fades
    EXPECT_FLOAT_EQ(cmds[2].colour.a, 0.2f);   // and its mark, of its own 0.8
    EXPECT_FLOAT_EQ(cmds[3].colour.a, 1.0f);   // outside the panel
    EXPECT_FLOAT_EQ(mark.GetComponent<Image>()->color.a, 0.8f);
}

TEST(Canvas, ScalesTheReferenceLayoutToTheScreen) {
    struct Case {
        int w, h;
        float scale;
        Vec2 layout;
    } cases[] = {
        {1280, 720, 1.0f, {1280, 720}},   // the reference
        {1920, 1080, 1.5f, {1280, 720}},  // same shape, bigger
        {2400, 1080, 1.5f, {1600, 720}},  // a long phone: more room sideways
        {1024, 768, 0.8f, {1280, 960}},   // a 4:3 tablet: more room downwards
    };
    for (const Case& c : cases) {
        UiFixture ui;
        ui.canvas.SetScreenSize(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_FLOAT_EQ(ui.canvas.scale(), c.scale);
        EXPECT_NEAR(ui.canvas.layoutSize().x, c.layout.x, 1e-3);
        EXPECT_NEAR(ui.canvas.layoutSize().y, c.layout.y, 1e-3);
        // A control anchored to the bottom-right corner ends exactly at the screen's corner.
        ui.Widget("Corner", {1, 1}, {1, 1}, {0, 0}, {100, 50});
        const auto cmds = ui.Draw();
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_NEAR(cmds[0].rect.position.x + cmds[0].rect.size.x, c.w, 1e-2);
        EXPECT_NEAR(cmds[0].rect.position.y + cmds[0].rect.size.y, c.h, 1e-2);
        EXPECT_NEAR(cmds[0].rect.size.x, 100 * c.scale, 1e-3);
    }
}

TEST(Canvas, SafeInsetsAndMarginKeepControlsInside) {
    UiFixture ui;
    ui.canvas.safeMargin = 10;
    ui.canvas.SetScreenSize(2560, 1440);        // scale 2
    ui.canvas.SetSafeInsets({120, 0, 80, 40});  // a notch on the left, a bar at the bottom
    ui.Widget("TopLeft", {0, 0}, {0, 0}, {0, 0}, {50, 50});
    ui.Widget("BottomRight", {1, 1}, {1, 1}, {0, 0}, {50, 50});
    const auto cmds = ui.Draw();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FLOAT_EQ(cmds[0].rect.position.x, 120 + 2 * 10);
    EXPECT_FLOAT_EQ(cmds[0].rect.position.y, 2 * 10);
    EXPECT_FLOAT_EQ(cmds[1].rect.position.x + cmds[1].rect.size.x, 2560 - 80 - 2 * 10);
    EXPECT_FLOAT_EQ(cmds[1].rect.position.y + cmds[1].rect.size.y, 1440 - 40 - 2 * 10);
}

// A script finds a button from the dump: its rect in layout units, nested, on a wide phone.
TEST(Canvas, TheDumpGivesEveryWidgetItsRectInLayoutUnits) {
    UiFixture ui;
    ui.canvas.SetScreenSize(2340, 1080);  // layout 1560 x 720
    GameObject& card = ui.Widget("Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    ui.Widget("Ok", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, &card);
    const nlohmann::json dump = ui.world.Dump({"Card", "Ok"});
    const nlohmann::json want[] = {{580, 260, 400, 200}, {870, 400, 100, 50}};
    ASSERT_EQ(dump["objects"].size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(dump["objects"][i]["name"].get<std::string>());
        EXPECT_EQ(dump["objects"][i]["rect"], want[i]);
    }
}

TEST(Canvas, BadScreenSizeIsIgnoredWithALogLine) {
    UiFixture ui;
    Log::Capture log;
    ui.canvas.SetScreenSize(0, -3);
    EXPECT_FLOAT_EQ(ui.canvas.scale(), 1.0f);
    EXPECT_TRUE(log.Contains("ignoring screen size"));
}

TEST(Widgets, DrawOrderFollowsTheHierarchyAndHidesWhatIsOff) {
    UiFixture ui;
    GameObject& panel = ui.Widget("Panel", {0, 0}, {0, 0}, {10, 20}, {300, 200});
    GameObject& icon = ui.Widget("Icon", {0, 0}, {0, 0}, {5, 5}, {40, 40}, &panel);
    GameObject& label = CreateUiObject(panel, "Label", {0, 0}, {0, 0}, {50, 5}, {200, 40});
    label.AddComponent<Text>().SetText("Feed the baby");
    GameObject& later = ui.Widget("Later", {0, 0}, {0, 0}, {0, 0}, {10, 10});

    auto cmds = ui.Draw();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].rect, (UiRect{{10, 20}, {300, 200}}));
    EXPECT_EQ(cmds[1].rect, (UiRect{{15, 25}, {40, 40}}));  // children are placed in the parent
    EXPECT_EQ(cmds[2].kind, UiDrawCmd::Kind::Text);
    EXPECT_EQ(cmds[2].text->text(), "Feed the baby");
    EXPECT_EQ(cmds[3].rect.size, Vec2(10, 10));
    (void)later;

    icon.GetComponent<Image>()->SetEnabled(false);  // a disabled image is not drawn ...
    EXPECT_EQ(ui.Draw().size(), 3u);
    label.GetComponent<Text>()->SetText("");  // ... nor empty text
    EXPECT_EQ(ui.Draw().size(), 2u);
    panel.SetActive(false);  // an inactive parent hides its children
    icon.GetComponent<Image>()->SetEnabled(true);
    ASSERT_EQ(ui.Draw().size(), 1u);
    EXPECT_EQ(ui.Draw()[0].rect.size, Vec2(10, 10));
}

TEST(Widgets, TextChangesBumpTheVersionOnlyWhenSomethingChanged) {
    UiFixture ui;
    Text& t = ui.canvasObject.AddComponent<Text>();
    const unsigned v0 = t.version();
    t.SetText("Caf\u00e9 \u2713");
    t.SetText("Caf\u00e9 \u2713");
    EXPECT_EQ(t.version(), v0 + 1);
    t.SetColor({1, 0, 0, 1});
    t.SetColor({1, 0, 0, 1});
    EXPECT_EQ(t.version(), v0 + 2);
    EXPECT_EQ(t.text(), "Caf\u00e9 \u2713");
    EXPECT_EQ(t.color(), Vec4(1, 0, 0, 1));
}

TEST(Widgets, TextCommandCarriesScaledSizeAndWrapWidth) {
    UiFixture ui;
    ui.canvas.SetScreenSize(1920, 1080);
    GameObject& o = CreateUiObject(ui.canvasObject, "Line", {0, 0}, {0, 0}, {0, 0}, {200, 40});
    Text& t = o.AddComponent<Text>();
    t.SetText("Put the baby to bed");
    t.fontSize = 20;
    auto cmds = ui.Draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_FLOAT_EQ(cmds[0].fontPx, 30);
    EXPECT_FLOAT_EQ(cmds[0].wrapPx, 300);
    t.wrap = false;
    EXPECT_FLOAT_EQ(ui.Draw()[0].wrapPx, 0);
}

TEST(Widgets, ButtonListenersAndPressedLook) {
    UiFixture ui;
    GameObject& o = ui.Widget("PlayButton", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    Button& b = o.AddComponent<Button>();
    int a = 0, c = 0;
    b.AddListener([&] { ++a; });
    b.AddListener([&] { ++c; });
    TraceRecorder trace;
    b.Click();
    EXPECT_EQ(a + c, 2);
    auto clicks = trace.Of("ui");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["op"], "click");
    EXPECT_EQ(clicks[0]["name"], "PlayButton");

    b.RemoveAllListeners();
    b.AddListener([&] { a += 10; });
    b.Click();
    EXPECT_EQ(a, 11);
    EXPECT_EQ(c, 1);

    b.interactable = false;
    b.Click();
    EXPECT_EQ(a, 11);
    EXPECT_EQ(ui.Draw()[0].colour, b.disabledTint);
    b.interactable = true;
    b.OnPointerDown(0, {50, 50});
    EXPECT_EQ(ui.Draw()[0].colour, b.pressedTint);
}

TEST(Widgets, OnDutyPulsesWhileTheAnimatorIsOnAndStopsAtOnce) {
    UiFixture ui;
    GameObject& line = ui.Widget("TaskLine", {0, 0}, {0, 0}, {100, 100}, {200, 40});
    GameObject& tick = ui.Widget("Tick", {0, 0}, {0, 0}, {0, 0}, {40, 40}, &line);
    const UiRect still = ui.Draw(0.3)[0].rect;
    Animator& anim = line.AddComponent<Animator>();
    anim.SetBool("OnDuty", true);

    bool grew = false;
    for (double t = 0; t < 1.0; t += 0.05) {
        const auto cmds = ui.Draw(t);
        // A left-pivoted row grows from its start (which never moves) and about its middle up
        // and down; the child scales with it.
        EXPECT_NEAR(cmds[0].rect.position.x, still.position.x, 1e-3);
        EXPECT_NEAR(cmds[0].rect.centre().y, still.centre().y, 1e-3);
        EXPECT_GE(cmds[0].rect.size.x, still.size.x - 1e-3);
        EXPECT_NEAR(cmds[1].rect.size.x / 40.0f, cmds[0].rect.size.x / 200.0f, 1e-4);
        grew = grew || cmds[0].rect.size.x > still.size.x * 1.03f;
    }
    EXPECT_TRUE(grew);

    anim.SetEnabled(false);
    for (double t : {0.2, 0.45, 0.7}) EXPECT_EQ(ui.Draw(t)[0].rect, still);
    anim.SetEnabled(true);
    anim.SetBool("OnDuty", false);
    for (double t : {0.2, 0.45, 0.7}) EXPECT_EQ(ui.Draw(t)[0].rect, still);
    (void)tick;

    // A centred widget (a twinkling star) breathes about its centre.
    GameObject& star = ui.Widget("Star", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    constexpr size_t at = 2;  // drawn after the line and its tick
    const UiRect starStill = ui.Draw(0)[at].rect;
    star.AddComponent<Animator>().SetBool("OnDuty", true);
    const UiRect starBig = ui.Draw(0.45)[at].rect;
    EXPECT_GT(starBig.size.x, starStill.size.x * 1.03f);
    EXPECT_NEAR(starBig.centre().x, starStill.centre().x, 1e-3);
    EXPECT_NEAR(starBig.centre().y, starStill.centre().y, 1e-3);
}

}  // namespace
}  // namespace lh
