#include "game/screens/level_ui.h"

#include <algorithm>

#include "engine/core/animator.h"
#include "engine/core/world.h"
#include "engine/os/platform.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/vertical_stack.h"
#include "game/story/checklist.h"
#include "game/story/level_flow.h"
#include "game/screens/captions.h"
#include "game/screens/checklist_fit.h"
#include "game/screens/controls_hint.h"
#include "game/screens/menu_entries.h"
#include "game/screens/settings_screen.h"
#include "game/screens/ui_palette.h"

namespace lh {

namespace {

// Layout, in reference-layout units (1280x720).
constexpr float kChecklistWidth = 510.0f;
// The left padding leaves room for the highlight pulse, which grows a row about its centre.
constexpr Vec4 kChecklistPadding{26, 12, 18, 14};  // left, top, right, bottom
constexpr float kChecklistSpacing = 6.0f;
constexpr float kHeadingHeight = 22.0f;
constexpr float kGroupRowHeight = 32.0f;
constexpr float kLineRowHeight = 28.0f;
constexpr float kLineSpacing = 1.0f;
constexpr float kLineIndent = 24.0f;
constexpr float kBulletSize = 7.0f;
constexpr float kGroupFont = 23.0f;
constexpr float kLineFont = 19.0f;

// The aim mark: a dot where the ray goes, the hand icon beside it and the label below, clear of
// what is aimed at. A tap also takes what lies within the aim cone (5 degrees: 55 to 73 units
// around the dot at the view's 60 degrees, from 16:9 to 4:3 screens), so the hand sits just
// outside that circle, to the side, where a standing bottle or a switch does not reach.
constexpr float kAimDot = 8.0f;
constexpr float kAimDotRing = 15.0f;
constexpr Vec4 kAimDotRingColour{0.05f, 0.03f, 0.10f, 0.55f};
constexpr float kHandBox = 48.0f;
constexpr float kHandBeside = 104.0f;  // from the view's centre right to the hand icon's centre
constexpr float kLabelGap = 128.0f;    // from the view's centre down to the context label's top
constexpr Vec2 kLabelSize{720, 40};
// Where the label would be, smaller and fainter: something usable is in sight but out of reach.
constexpr float kCloserFont = 20.0f;
constexpr Vec4 kCloserColour{0.76f, 0.72f, 0.90f, 0.72f};
constexpr Vec4 kCloserPlate{0.05f, 0.03f, 0.10f, 0.32f};

// The arrow toward the next task's object, with the name of its room under it.
constexpr float kArrowDisc = 64.0f;
constexpr float kArrowFont = 44.0f;
constexpr Vec2 kArrowRoomSize{460, 30};  // room for "This way: Nursery, upstairs"
constexpr float kArrowRoomFont = 21.0f;
constexpr Vec4 kArrowDiscColour{0.06f, 0.04f, 0.12f, 0.55f};
// The steps drawn in the disc for the way downstairs: their box, each tread's width, the first
// step's top and each step's drop.
constexpr Vec2 kArrowStairsBox{45, 38};
constexpr float kArrowStairsTread = 15.0f;
constexpr float kArrowStairsTop = 13.0f;
constexpr float kArrowStairsRise = 9.0f;

constexpr Vec2 kIntroSize{680, 290};
constexpr float kIntroBarWidth = 420.0f;
constexpr float kIntroBarHeight = 6.0f;
constexpr float kIntroBarBottom = 22.0f;
constexpr Vec4 kIntroBarTrack{1.0f, 0.95f, 0.86f, 0.18f};
constexpr Vec2 kInstructionsSize{620, 104};
constexpr float kInstructionsBottom = 36.0f;
constexpr Vec2 kCloseButtonSize{96, 56};
constexpr Vec2 kWinSize{580, 250};
constexpr float kPauseWidth = 460.0f;
constexpr float kPauseEntriesTop = 146.0f;  // the title and hint above the entries
constexpr float kPauseBottomPad = 34.0f;
constexpr float kCardRadius = 26.0f;
// Left edge, just below the checklist's quarter of the screen's height.
constexpr float kFeedMeAnchorY = 0.25f;
constexpr Vec2 kFeedMeOffset{0, 20};
constexpr Vec2 kFeedMeSize{270, 64};
constexpr float kFeedMeFont = 40.0f;

using namespace ui_palette;
constexpr Vec4 kChecklistInk{0.08f, 0.06f, 0.15f, 0.74f};
constexpr Vec4 kBackdropDim{0.02f, 0.01f, 0.05f, 0.55f};
constexpr Vec4 kHandColour{1.0f, 0.93f, 0.80f, 0.95f};
constexpr Vec4 kHandRing{0.05f, 0.03f, 0.10f, 0.30f};
constexpr Vec4 kLabelPlate{0.05f, 0.03f, 0.10f, 0.55f};
constexpr Vec4 kFeedMeRed{1.0f, 0.36f, 0.30f, 1};
constexpr Vec4 kFeedMeBand{0.05f, 0.0f, 0.02f, 0.6f};

// The instructions card goes once the first task is done (the player has found the controls),
// or after kInstructionsShownSeconds of play, whichever comes first: a captured mouse cannot
// click its OK, and the card covers the bottom of the view where the first things to pick lie.
class HideOnFirstTick : public Component {
public:
    static constexpr float kInstructionsShownSeconds = 15.0f;  // game time
    Handle<Text> firstTask;
    void Update() override {
        shown_ += Time::deltaTime();
        const Text* t = firstTask.get();
        if ((t && Checklist::StateOf(*t) == "ticked") || shown_ >= kInstructionsShownSeconds)
            gameObject().SetActive(false);
    }

private:
    float shown_ = 0;
};

// A soft dark plate behind a one-line label, as wide as its text (estimated from its length),
// shown while it says something: the label reads over the bright rim of a highlighted thing
// and over a lit lamp shade.
class TextPlate : public Component {
public:
    Handle<Image> plate;
    float charWidth = 0.58f;  // of the font size, for the label's face
    float padding = 28.0f;    // layout units, both sides together
    void Update() override {
        const Text* t = GetComponent<Text>();
        Image* img = plate.get();
        if (!t || !img) return;
        const bool shown = !t->text().empty() && t->gameObject().activeInHierarchy();
        if (img->enabled() != shown) img->SetEnabled(shown);
        if (!shown) return;
        size_t glyphs = 0;  // code points of the UTF-8 text
        for (unsigned char c : t->text()) glyphs += (c & 0xC0) != 0x80;
        if (auto* rt = img->gameObject().GetComponent<RectTransform>())
            rt->size.x = static_cast<float>(glyphs) * t->fontSize * charWidth + padding;
    }
};

// Puts a plate behind `label` (built just before it, so drawn under it), of the label's height.
Text& WithPlate(Text& label, GameObject& plateObject, Vec4 colour = kLabelPlate) {
    Image& img = plateObject.AddComponentWith<Image>([&](Image& i) {
        i.color = colour;
        i.cornerRadius = 14;
    });
    img.SetEnabled(false);
    label.gameObject().AddComponentWith<TextPlate>([&](TextPlate& p) { p.plate = HandleOf(&img); });
    return label;
}

// A thin bar along the intro card's foot that fills while the card shows: the card goes by
// itself, and the bar says so without a button to look for.
class IntroProgress : public Component {
public:
    Handle<RectTransform> fill;
    float seconds = LevelFlow::kInstructionsDelaySeconds;  // game time the card shows
    float width = 0;                                        // of the full bar, layout units
    void Update() override {
        shown_ += Time::deltaTime();
        if (RectTransform* r = fill.get())
            r->size.x = width * std::clamp(shown_ / std::max(seconds, 0.01f), 0.0f, 1.0f);
    }

private:
    float shown_ = 0;
};

// Swallows pointers that land on a modal backdrop, so the walking stick and look pad under it
// stay still while it shows.
class PointerBlocker : public PointerTarget {};

Text& AddChecklistText(GameObject& o, const std::string& text, float fontSize, Vec4 colour,
                       bool bold) {
    Text& t = o.AddComponentWith<Text>([&](Text& w) {
        w.SetText(text);
        w.SetColor(colour);
        w.fontSize = fontSize;
        w.bold = bold;
        w.wrap = false;
    });
    o.AddComponent<Animator>().AddParameter(Checklist::kOnDuty);
    return t;
}

Text& AddGroup(GameObject& panel, int g, const ChecklistGroupTexts& texts) {
    const float width = kChecklistWidth - kChecklistPadding.x - kChecklistPadding.z;
    GameObject& group = CreateUiObject(panel, "TaskGroup" + std::to_string(g), {0, 0}, {0, 0},
                                       {0, 0}, {width, kGroupRowHeight});
    Text& title = AddChecklistText(group, texts.title, kGroupFont, kAmber, true);
    group.AddComponentWith<VerticalStack>([](VerticalStack& s) {
        s.childrenBelow = true;
        s.spacing = kLineSpacing;
        s.indent = kLineIndent;
    });
    for (size_t i = 0; i < texts.lines.size(); ++i) {
        GameObject& line =
            CreateUiObject(group, "Task" + std::to_string(g) + "_" + std::to_string(i), {0, 0},
                           {0, 0}, {0, 0}, {width - kLineIndent, kLineRowHeight});
        AddChecklistText(line, texts.lines[i], kLineFont, kCream, false);
        GameObject& bullet = CreateUiObject(line, "Bullet", {0, 0.5f}, {1, 0.5f}, {-9, 0},
                                            {kBulletSize, kBulletSize});
        bullet.AddComponentWith<Image>([](Image& img) {
            img.color = kLavender;
            img.cornerRadius = kBulletSize / 2;
        });
        line.SetActive(i == 0);
    }
    group.SetActive(g == 0);
    return title;
}

void BuildChecklist(GameObject& canvas, const LevelScreenTexts& texts, LevelUi& ui) {
    GameObject& panel = MakePanel(canvas, "ChecklistPanel", {0, 0}, {0, 0}, {0, 0},
                                  {kChecklistWidth, 0}, kChecklistInk, 18);
    panel.AddComponentWith<VerticalStack>([](VerticalStack& s) {
        s.padding = kChecklistPadding;
        s.spacing = kChecklistSpacing;
        s.fitHeight = true;
    });
    const std::string headingText = "Tonight \u00b7 Level " + std::to_string(texts.levelNumber);
    Text& heading = MakeLabel(panel, "ChecklistHeading", {0, 0}, {0, 0}, {0, 0},
                              {400, kHeadingHeight}, headingText, 16, kLavender);
    // The extra task of level three sits between groups 1 and 2.
    const size_t fakeAfter = std::min<size_t>(2, texts.groups.size());
    for (size_t g = 0; g <= texts.groups.size(); ++g) {
        if (g == fakeAfter && !texts.specialFakeText.empty()) {
            GameObject& fake = CreateUiObject(
                panel, "SpecialFakeText", {0, 0}, {0, 0}, {0, 0},
                {kChecklistWidth - kChecklistPadding.x - kChecklistPadding.z, kGroupRowHeight});
            ui.specialFakeText =
                HandleOf(&AddChecklistText(fake, texts.specialFakeText, kGroupFont, kAmber, true));
            fake.SetActive(false);
        }
        if (g < texts.groups.size())
            ui.allGroups.push_back(
                HandleOf(&AddGroup(panel, static_cast<int>(g), texts.groups[g])));
    }
    // Within a quarter of the screen's height however long the evening gets.
    panel.AddComponentWith<ChecklistFit>([&](ChecklistFit& fit) {
        fit.canvas = HandleOf(canvas.GetComponent<Canvas>());
        fit.heading = HandleOf(&heading);
        fit.headingText = headingText;
        fit.groupRow = kGroupRowHeight;
        fit.groupFont = kGroupFont;
        fit.lineRow = kLineRowHeight;
        fit.lineFont = kLineFont;
    });
    panel.GetComponent<VerticalStack>()->Layout();
}

// The dot at the view's centre, beside it a little open hand (palm, four fingers and a thumb on
// a faint ring), and below them the context label.
void BuildAimMark(GameObject& canvas, LevelUi& ui) {
    GameObject& ring = CreateUiObject(canvas, "AimDot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                      {kAimDotRing, kAimDotRing});
    ring.AddComponentWith<Image>([](Image& img) {
        img.color = kAimDotRingColour;
        img.cornerRadius = kAimDotRing / 2;
    });
    GameObject& dot =
        CreateUiObject(ring, "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kAimDot, kAimDot});
    dot.AddComponentWith<Image>([](Image& img) {
        img.color = kHandColour;
        img.cornerRadius = kAimDot / 2;
    });
    GameObject& hand = CreateUiObject(canvas, "HandImage", {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {kHandBeside, 0}, {kHandBox, kHandBox});
    hand.AddComponentWith<Image>([](Image& img) {
        img.color = kHandRing;
        img.cornerRadius = kHandBox / 2;
    });
    struct Part {
        const char* name;
        Vec2 topLeft, size;
    };
    const Part parts[] = {
        {"Palm", {14, 23}, {21, 16}},         {"Finger1", {14, 11}, {5, 15}},
        {"Finger2", {19.5f, 8}, {5, 17}},     {"Finger3", {25, 9}, {5, 16}},
        {"Finger4", {30.5f, 13}, {4.5f, 12}}, {"Thumb", {8.5f, 21}, {6, 11}},
    };
    for (const Part& p : parts) {
        GameObject& o = CreateUiObject(hand, p.name, {0, 0}, {0, 0}, p.topLeft, p.size);
        o.AddComponentWith<Image>([&](Image& img) {
            img.color = kHandColour;
            img.cornerRadius = std::min(p.size.x, p.size.y) / 2;
        });
    }
    ui.handImageObj = hand.handle();
    GameObject& plate = CreateUiObject(canvas, "InteractionDescPlate", {0.5f, 0.5f}, {0.5f, 0},
                                       {0, kLabelGap + 2}, {0, kLabelSize.y - 4});
    Text& label = WithPlate(MakeLabel(canvas, "InteractionDesc", {0.5f, 0.5f}, {0.5f, 0},
                                      {0, kLabelGap}, kLabelSize, "", 26, kCream,
                                      TextAlign::Center, true),
                            plate);
    ui.interactionDesc = HandleOf(&label);
    GameObject& closerPlate = CreateUiObject(canvas, "CloserCuePlate", {0.5f, 0.5f}, {0.5f, 0},
                                             {0, kLabelGap + 8}, {0, kLabelSize.y - 12});
    Text& closer = WithPlate(MakeLabel(canvas, "CloserCue", {0.5f, 0.5f}, {0.5f, 0},
                                       {0, kLabelGap + 4}, kLabelSize, "", kCloserFont,
                                       kCloserColour, TextAlign::Center),
                             closerPlate, kCloserPlate);
    ui.closerCue = HandleOf(&closer);
}

void BuildTaskArrow(GameObject& canvas, LevelUi& ui) {
    GameObject& root = MakePanel(canvas, "TaskArrow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 Vec2(kArrowDisc), kArrowDiscColour, kArrowDisc / 2);
    Text& glyph = MakeLabel(root, "TaskArrowGlyph", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -2},
                            Vec2(kArrowDisc), "\u2192", kArrowFont, kAmber, TextAlign::Center,
                            true);
    GameObject& plate = CreateUiObject(root, "TaskArrowRoomPlate", {0.5f, 1}, {0.5f, 0}, {0, 6},
                                       {0, kArrowRoomSize.y});
    Text& room = WithPlate(MakeLabel(root, "TaskArrowRoom", {0.5f, 1}, {0.5f, 0}, {0, 6},
                                     kArrowRoomSize, "", kArrowRoomFont, kCream,
                                     TextAlign::Center, true),
                           plate);
    // Down the stairs: three steps falling to the right, an arrow going down along them.
    GameObject& stairs = CreateUiObject(root, "TaskArrowStairs", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                        kArrowStairsBox);
    for (int i = 0; i < 3; ++i) {
        const float top = kArrowStairsTop + kArrowStairsRise * static_cast<float>(i);
        GameObject& step = CreateUiObject(stairs, "TaskArrowStep" + std::to_string(i + 1), {0, 0},
                                          {0, 0}, {kArrowStairsTread * static_cast<float>(i), top},
                                          {kArrowStairsTread, kArrowStairsBox.y - top});
        step.AddComponentWith<Image>([](Image& img) { img.color = kAmber; });
    }
    MakeLabel(stairs, "TaskArrowStairsGlyph", {1, 0}, {1, 0}, {2, -4}, {26, 26}, "↘", 24, kAmber,
              TextAlign::Center, true);
    stairs.SetActive(false);
    ui.taskArrowStairs = stairs.handle();
    ui.taskArrow = root.handle();
    ui.taskArrowGlyph = HandleOf(&glyph);
    ui.taskArrowRoom = HandleOf(&room);
    root.SetActive(false);
}

GameObject& BuildIntro(GameObject& canvas, const LevelScreenTexts& texts) {
    GameObject& card = MakePanel(canvas, "IntroPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 kIntroSize, kCardInk, kCardRadius);
    MakeLabel(card, "IntroLevel", {0.5f, 0}, {0.5f, 0}, {0, 30}, {600, 30},
              "Level " + std::to_string(texts.levelNumber), 22, kLavender, TextAlign::Center);
    MakeLabel(card, "IntroTitle", {0.5f, 0}, {0.5f, 0}, {0, 70}, {620, 64}, texts.introTitle, 46,
              kAmber, TextAlign::Center, true);
    Text& line = MakeLabel(card, "IntroLine", {0.5f, 0}, {0.5f, 0}, {0, 150}, {600, 100},
                           texts.introLine, 25, kCream, TextAlign::Center);
    line.wrap = true;
    // The bar that fills until the card goes.
    MakePanel(card, "IntroBar", {0.5f, 1}, {0.5f, 1}, {0, -kIntroBarBottom},
              {kIntroBarWidth, kIntroBarHeight}, kIntroBarTrack, kIntroBarHeight / 2);
    GameObject& fill = MakePanel(card, "IntroBarFill", {0.5f, 1}, {0, 1},
                                 {-kIntroBarWidth / 2, -kIntroBarBottom},
                                 {0, kIntroBarHeight}, kAmber, kIntroBarHeight / 2);
    card.AddComponentWith<IntroProgress>([&](IntroProgress& p) {
        p.fill = HandleOf(fill.GetComponent<RectTransform>());
        p.width = kIntroBarWidth;
    });
    return card;
}

GameObject& BuildInstructions(GameObject& canvas, const LevelScreenTexts& texts) {
    GameObject& card = MakePanel(canvas, "InstructionsPanel", {0.5f, 1}, {0.5f, 1},
                                 {0, -kInstructionsBottom}, kInstructionsSize, kCardInk, 20);
    Text& line =
        MakeLabel(card, "InstructionsLine", {0, 0.5f}, {0, 0.5f}, {24, 0},
                  {kInstructionsSize.x - kCloseButtonSize.x - 48, kInstructionsSize.y - 16},
                  texts.instructionsLine, 21, kCream);
    line.wrap = true;
    if (!texts.instructionsKeys.empty() || !texts.instructionsPad.empty()) {
        card.AddComponentWith<ControlsHint>([&](ControlsHint& h) {
            h.line = HandleOf(&line);
            h.texts = {texts.instructionsLine,
                       texts.instructionsKeys.empty() ? texts.instructionsLine
                                                      : texts.instructionsKeys,
                       texts.instructionsPad.empty() ? texts.instructionsLine
                                                     : texts.instructionsPad};
            h.desktop = Platform::IsDesktop();
        });
    }
    // The instructions stay until the player closes them.
    Button& close = MakeTextButton(card, "InstructionsOkButton", {1, 0.5f}, {1, 0.5f}, {-16, 0},
                                   kCloseButtonSize, "OK", 26, kButtonFill, kButtonLabel);
    close.AddListener([panel = card.handle()] {
        if (GameObject* p = panel.get()) p->SetActive(false);
    });
    card.SetActive(false);
    return card;
}

GameObject& BuildWin(GameObject& canvas, const LevelScreenTexts& texts) {
    GameObject& root = CreateStretchedUiObject(canvas, "LevelWinPanel");
    root.AddComponentWith<Image>([](Image& img) { img.color = kBackdropDim; });
    GameObject& card = MakePanel(root, "WinCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kWinSize,
                                 kCardInk, kCardRadius);
    MakeLabel(card, "WinTitle", {0.5f, 0}, {0.5f, 0}, {0, 46}, {540, 80}, "Well done!", 60, kAmber,
              TextAlign::Center, true);
    const bool last = texts.last;
    MakeLabel(card, "WinLine", {0.5f, 0}, {0.5f, 0}, {0, 146}, {540, 60},
              last ? "The night is over. Sweet dreams!"
                   : "The baby is asleep. The next evening is coming\u2026",
              24, kCream, TextAlign::Center);
    root.SetActive(false);
    return root;
}

GameObject& BuildPause(GameObject& canvas, std::function<void(int)> onPauseBtnClicked,
                       LevelUi& ui) {
    GameObject& root = CreateStretchedUiObject(canvas, "PausePanel");
    root.AddComponentWith<Image>([](Image& img) { img.color = kBackdropDim; });
    root.AddComponent<PointerBlocker>();
    std::vector<MenuEntry> entries = {
        {"ResumeButton", "Resume",
         [cb = onPauseBtnClicked] {
             if (cb) cb(1);
         },
         true},
        {"SettingsButton", "Settings", {}},  // opens the settings screen, built after the panel
        {"MainMenuButton", "Main Menu", {}},
    };
    if (Platform::IsDesktop())
        entries.push_back({"QuitButton", "Quit", [] { LevelFlow::QuitGame(); }});
    const Vec2 cardSize{kPauseWidth,
                        kPauseEntriesTop + MenuColumnHeight(entries) + kPauseBottomPad};
    GameObject& card = MakePanel(root, "PauseCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, cardSize,
                                 kCardInk, kCardRadius);
    MakeLabel(card, "PauseTitle", {0.5f, 0}, {0.5f, 0}, {0, 26}, {420, 70}, "Paused", 52, kAmber,
              TextAlign::Center, true);
    Text& hint = MakeLabel(card, "PauseHint", {0.5f, 0}, {0.5f, 0}, {0, 94}, {420, 34},
                           "The house is holding its breath.", 20, kLavender, TextAlign::Center);
    const std::vector<Button*> buttons = BuildMenuColumn(card, kPauseEntriesTop, entries);
    ui.resumeButton = buttons[0];
    ui.settingsButton = buttons[1];
    // Main Menu: the hint turns into the loading label while the menu is built.
    buttons[2]->AddListener([label = HandleOf(&hint)] {
        if (Text* t = label.get()) t->SetText("Loading\u2026");
        LevelFlow::ReturnToMainMenu({});
    });
    // Back on the pause panel resumes, as its Resume button does.
    BackHandler& back = root.AddComponent<BackHandler>();
    back.onBack = [cb = std::move(onPauseBtnClicked)] {
        if (cb) cb(1);
    };
    AddColumnFocus(root, buttons, &back);
    root.SetActive(false);
    return root;
}

void BuildFeedMe(GameObject& canvas, const LevelScreenTexts& texts, LevelUi& ui) {
    if (texts.feedMeText.empty()) return;
    GameObject& root = CreateStretchedUiObject(canvas, "FeedMeCanvas");
    // On the left under the checklist (at its tallest): clear of the aim mark and its label at
    // the centre, of the cards in the middle, of the walking stick below, and drawn under every
    // panel; the view through the middle of the screen stays open.
    MakePanel(root, "FeedMeBand", {0, kFeedMeAnchorY}, {0, 0}, kFeedMeOffset, kFeedMeSize,
              kFeedMeBand, 20);
    MakeLabel(root, "FeedMeText", {0, kFeedMeAnchorY}, {0, 0}, kFeedMeOffset, kFeedMeSize,
              texts.feedMeText, kFeedMeFont, kFeedMeRed, TextAlign::Center, true);
    root.SetActive(false);
    ui.feedMeCanvas = root.handle();
}

}  // namespace

Text& MakeLabel(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                Vec2 size, std::string text, float fontSize, Vec4 colour, TextAlign align,
                bool bold) {
    return MakeUiLabel(parent, std::move(name), anchor, pivot, offset, size, std::move(text),
                       fontSize, colour, align, bold);
}

GameObject& MakePanel(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                      Vec2 size, Vec4 colour, float cornerRadius) {
    return MakeUiPanel(parent, std::move(name), anchor, pivot, offset, size, colour, cornerRadius);
}

Button& MakeTextButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                       Vec2 size, std::string label, float fontSize, Vec4 fill, Vec4 labelColour) {
    return MakeUiTextButton(parent, std::move(name), anchor, pivot, offset, size, std::move(label),
                            fontSize, fill, labelColour);
}

LevelUi BuildLevelUi(World& world, const LevelScreenTexts& texts,
                     std::function<void(int)> onPauseBtnClicked) {
    LevelUi ui;
    GameObject& canvas = world.CreateObject("LevelCanvas");
    canvas.AddComponent<Canvas>();
    ui.canvas = &canvas;
    // Back with no panel open pauses, as the pause button does.
    canvas.AddComponent<BackHandler>().onBack = [onPauseBtnClicked] {
        if (onPauseBtnClicked) onPauseBtnClicked(0);
    };
    // Draw order is hierarchy order: the controls over the checklist and hand icon, the panels
    // over everything (and first to take a finger).
    BuildChecklist(canvas, texts, ui);
    BuildAimMark(canvas, ui);
    ui.controls = &TouchControls::Create(canvas);
    BuildFeedMe(canvas, texts, ui);
    ui.introPanel = BuildIntro(canvas, texts).handle();
    ui.instructionsPanel = BuildInstructions(canvas, texts).handle();
    if (Text* first = ui.allGroups.empty() ? nullptr : ui.allGroups[0].get()) {
        GameObject* line = first->gameObject().child(0);
        Text* task = line ? line->GetComponent<Text>() : nullptr;
        ui.instructionsPanel.get()->AddComponentWith<HideOnFirstTick>(
            [&](HideOnFirstTick& h) { h.firstTask = HandleOf(task ? task : first); });
    }
    ui.captions =
        &BuildCaptions(canvas, ui.instructionsPanel, kInstructionsBottom + kInstructionsSize.y);
    // Over the instructions and captions (which sit where it points down), under the panels.
    BuildTaskArrow(canvas, ui);
    ui.levelWinPanel = BuildWin(canvas, texts).handle();
    ui.pausePanel = BuildPause(canvas, std::move(onPauseBtnClicked), ui).handle();
    // Over the pause panel it opens from.
    ui.settingsPanel = &BuildSettingsPanel(canvas);
    ui.settingsButton->AddListener(OpenSettingsAction(*ui.settingsPanel));
    return ui;
}

}  // namespace lh
