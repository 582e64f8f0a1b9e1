/*
 * Builds the settings screen, hidden, and connects its controls to a SettingsPanel component. A
 * full-screen backdrop takes stray pointers and holds the Back handler; on it lies a card with two
 * columns of setting rows and a line of action buttons beside the title. The controls of a setting
 * row call Change through a handle to the panel, and Change finds the row by its position in
 * panel.rows. The order in which rows are built and pushed is therefore both the index the
 * controls carry and the order the focus moves in.
 */
#include "game/screens/settings_screen.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/level_ui.h"
#include "game/screens/ui_palette.h"
#include "game/services/ads/remove_ads_btn_activator.h"
#include "game/services/ads/remove_ads_iap.h"
#include "game/settings/game_settings.h"
#include "game/screens/settings_panel.h"

namespace lh {

namespace {

// Layout, reference units (1280x720). Rows and buttons are finger-sized: the smallest target
// is kStepButton square.
// Short enough to stay inside the safe area of a phone with a rounded bottom edge while the
// banner takes its room there: the card's buttons share the title's row.
constexpr Vec2 kCardSize{1180, 540};
constexpr float kBackdropBleed = 64.0f;  // past the safe area to the window's edges
constexpr float kColumnLeft = 36.0f;
constexpr float kColumnGap = 20.0f;
// (1180 - 72 - 20) / 2 = 544; the right column then starts at 36 + 544 + 20 = 600 and ends at
// 1144, as far from the card's edge as the left one.
constexpr float kColumnWidth = (kCardSize.x - 2 * kColumnLeft - kColumnGap) / 2;
constexpr float kHeaderTop = 104.0f;
// Rows start every 76 units, at 136, 212, 288, 364 and 440, so a fifth row ends at 510 inside the
// 540 high card. A sixth would not fit.
constexpr float kRowsTop = 136.0f;
constexpr float kRowHeight = 70.0f;  // five rows fit above the reset button
constexpr float kRowGap = 6.0f;
constexpr float kRowInset = 12.0f;  // from the row's right edge to its controls
constexpr float kStepButton = 60.0f;
constexpr float kValueWidth = 124.0f;
constexpr float kControlGap = 4.0f;
// Two step buttons, two gaps and the value box, 252 in all, so a switch covers the same width as
// minus, value and plus on other rows.
constexpr float kSwitchWidth = 2 * kStepButton + 2 * kControlGap + kValueWidth;
constexpr Vec2 kBackSize{180, 68};
constexpr Vec2 kResetSize{300, 68};
constexpr float kButtonsTop = 22.0f;  // the title row's buttons, from the card's top
constexpr float kButtonsRight = 28.0f;
constexpr float kButtonsGap = 24.0f;
constexpr Vec2 kRemoveAdsSize{250, 68};
constexpr float kHaloGrow = 10.0f;  // the focus halo around a button, each side

constexpr Vec4 kBackdropDim{0.02f, 0.01f, 0.05f, 0.72f};
constexpr Vec4 kCardInk{0.11f, 0.08f, 0.19f, 0.98f};
using ui_palette::kAmber;
using ui_palette::kButtonFill;
using ui_palette::kButtonLabel;
using ui_palette::kCream;
using ui_palette::kLavender;
constexpr Vec4 kStepFill{0.30f, 0.24f, 0.44f, 1};
constexpr Vec4 kIdleRow{1, 1, 1, 0.06f};
constexpr Vec4 kFocusRow{1.0f, 0.80f, 0.50f, 0.32f};
constexpr Vec4 kNoHalo{1, 1, 1, 0};

// Takes the pointers that land on the screen outside its buttons, so nothing under it moves.
class SettingsBackdrop : public PointerTarget {};

struct Entry {
    const char* key;
    const char* label;
    SettingsPanel::Kind kind;
    int step;
};

// "Settings.LookSensitivity" -> "LookSensitivity", for object names.
std::string ShortName(const std::string& key) {
    const auto dot = key.find('.');
    return dot == std::string::npos ? key : key.substr(dot + 1);
}

SettingsPanel::Row BuildRow(GameObject& card, const Entry& e, Vec2 at, SettingsPanel& panel) {
    const std::string name = "Settings" + ShortName(e.key);
    SettingsPanel::Row row;
    row.kind = e.kind;
    row.key = e.key;
    row.step = e.step;
    GameObject& box =
        MakePanel(card, name + "Row", {0, 0}, {0, 0}, at, {kColumnWidth, kRowHeight}, kIdleRow, 20);
    row.highlight = HandleOf(box.GetComponent<Image>());
    MakeLabel(box, name + "Label", {0, 0.5f}, {0, 0.5f}, {22, 0},
              {kColumnWidth - kSwitchWidth - 40, kRowHeight}, e.label, 24, kCream);
    // The index this row will have once the caller pushes it, so each row must be pushed before
    // the next is built. Inserting or reordering rows afterwards would make the buttons change the
    // wrong setting.
    const size_t index = panel.rows.size();
    auto change = [p = HandleOf(&panel), index](int direction) {
        return [p, index, direction] {
            if (SettingsPanel* s = p.get()) s->Change(index, direction);
        };
    };
    if (e.kind == SettingsPanel::Kind::Switch) {
        Button& b = MakeTextButton(box, name + "Switch", {1, 0.5f}, {1, 0.5f}, {-kRowInset, 0},
                                   {kSwitchWidth, kStepButton}, "", 28, kStepFill, kCream);
        b.AddListener(change(1));
        // The switch shows On or Off in its own caption, taken as the button's first child, which
        // must therefore be the text.
        row.value = HandleOf(b.gameObject().child(0)->GetComponent<Text>());
        return row;
    }
    Button& plus = MakeTextButton(box, name + "Plus", {1, 0.5f}, {1, 0.5f}, {-kRowInset, 0},
                                  Vec2(kStepButton), "+", 38, kStepFill, kCream);
    plus.AddListener(change(1));
    // Controls are placed by their distance from the row's right edge: plus at 12, value at 12 +
    // 60 + 4 = 76, minus at 76 + 124 + 4 = 204.
    const float valueRight = kRowInset + kStepButton + kControlGap;
    Text& value = MakeLabel(box, name + "Value", {1, 0.5f}, {1, 0.5f}, {-valueRight, 0},
                            {kValueWidth, kStepButton}, "", 25, kAmber, TextAlign::Center, true);
    row.value = HandleOf(&value);
    Button& minus = MakeTextButton(box, name + "Minus", {1, 0.5f}, {1, 0.5f},
                                   {-(valueRight + kValueWidth + kControlGap), 0},
                                   Vec2(kStepButton), "\u2212", 38, kStepFill, kCream);
    minus.AddListener(change(-1));
    return row;
}

// A button with a halo behind it that lights while it has the focus.
SettingsPanel::Row BuildAction(GameObject& card, const std::string& name, const std::string& label,
                               Vec2 anchor, Vec2 offset, Vec2 size, std::function<void()> action) {
    SettingsPanel::Row row;
    // The factor is 1 or -1 on an axis anchored to an edge and 0 at the middle, so the halo
    // overhangs evenly. For anchor {1, 0}, offset {-28, 22} becomes {-18, 12} while the size grows
    // by 20 each way.
    GameObject& halo = MakePanel(card, name + "Halo", anchor, anchor,
                                 offset + (anchor * 2.0f - Vec2(1)) * kHaloGrow,
                                 size + Vec2(2 * kHaloGrow), kNoHalo, size.y / 2 + kHaloGrow);
    row.highlight = HandleOf(halo.GetComponent<Image>());
    Button& b = MakeTextButton(card, name, anchor, anchor, offset, size, label, 30, kButtonFill,
                               kButtonLabel);
    // Given to the button before the move below empties action; the same function serves taps and
    // the press on the focused row.
    b.AddListener(action);
    row.action = std::move(action);
    return row;
}

}  // namespace

SettingsPanel& BuildSettingsPanel(GameObject& canvas) {
    GameObject& root = CreateStretchedUiObject(canvas, "SettingsPanel");
    auto* rect = root.GetComponent<RectTransform>();
    rect->offset = Vec2(-kBackdropBleed);
    rect->size = Vec2(-kBackdropBleed);
    root.AddComponentWith<Image>([](Image& img) { img.color = kBackdropDim; });
    root.AddComponent<SettingsBackdrop>();
    // Built after every other panel, so Back reaches it first while it shows.
    BackHandler& back = root.AddComponent<BackHandler>();
    SettingsPanel& panel = root.AddComponentWith<SettingsPanel>([](SettingsPanel& p) {
        p.idleFill = kIdleRow;
        p.focusFill = kFocusRow;
    });

    GameObject& card = MakePanel(root, "SettingsCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 kCardSize, kCardInk, 30);
    MakeLabel(card, "SettingsTitle", {0, 0}, {0, 0}, {kColumnLeft, 24}, {300, 64}, "Settings", 50,
              kAmber, TextAlign::Left, true);
    MakeLabel(card, "SettingsLookHeader", {0, 0}, {0, 0}, {kColumnLeft + 8, kHeaderTop},
              {kColumnWidth, 30}, "Looking and controls", 20, kLavender);
    MakeLabel(card, "SettingsScreenHeader", {0, 0}, {0, 0},
              {kColumnLeft + kColumnWidth + kColumnGap + 8, kHeaderTop}, {kColumnWidth, 30},
              "Sound and screen", 20, kLavender);

    using Kind = SettingsPanel::Kind;
    const Entry left[] = {
        {GameSettings::PREF_LOOK_SENSITIVITY, "Look sensitivity", Kind::Range, 25},
        {GameSettings::PREF_INVERT_Y, "Invert vertical look", Kind::Switch, 1},
        {GameSettings::PREF_CONTROLS_SCALE, "Controls size", Kind::Range, 25},
        {GameSettings::PREF_CONTROLS_OPACITY, "Controls opacity", Kind::Range, 10},
        {GameSettings::PREF_TASK_HINTS, "Task hints", Kind::Switch, 1},
    };
    // A vector, unlike the left list, because one more entry may follow. The Graphics step of 0 is
    // not used: Change moves a Choice through its choices.
    std::vector<Entry> right = {
        {GameSettings::PREF_MASTER_VOLUME, "Volume", Kind::Range, 10},
        {GameSettings::PREF_CAPTIONS, "Captions", Kind::Switch, 1},
        {GameSettings::PREF_HEADPHONES, "Headphones", Kind::Switch, 1},
        {GameSettings::PREF_RENDER_SCALE, "Graphics", Kind::Choice, 0},
    };
#ifndef __ANDROID__
    right.push_back({GameSettings::PREF_FULLSCREEN, "Fullscreen", Kind::Switch, 1});
#endif
    auto column = [&](const Entry* entries, size_t n, float x) {
        for (size_t i = 0; i < n; ++i) {
            SettingsPanel::Row row =
                BuildRow(card, entries[i], {x, kRowsTop + i * (kRowHeight + kRowGap)}, panel);
            if (row.kind == Kind::Choice)
                row.choices = {0, 50, 75, 100};  // automatic, then fixed scales
            panel.rows.push_back(std::move(row));
        }
    };
    column(left, std::size(left), kColumnLeft);
    column(right.data(), right.size(), kColumnLeft + kColumnWidth + kColumnGap);

    // Right to left along the title's row: Back, Reset to defaults, Remove ads.
    const float resetRight = kButtonsRight + kBackSize.x + kButtonsGap;
    // resetRight is 28 + 180 + 24 = 232, and this is 232 + 300 + 24 = 556. Remove ads then reaches
    // 806 from the right, which is 374 from the left, clear of the title box that ends at 336.
    const float removeAdsRight = resetRight + kResetSize.x + kButtonsGap;
    panel.rows.push_back(BuildAction(card, "SettingsResetButton", "Reset to defaults", {1, 0},
                                     {-resetRight, kButtonsTop}, kResetSize,
                                     [] { GameSettings::ResetToDefaults(); }));
    // Hidden for good once ads are removed; its row then does nothing.
    panel.rows.push_back(BuildAction(card, "SettingsRemoveAdsButton", "Remove ads", {1, 0},
                                     {-removeAdsRight, kButtonsTop}, kRemoveAdsSize, [] {
                                         if (RemoveAdsIAP* iap = RemoveAdsIAP::instance.get())
                                             iap->BuyRemoveAds();
                                     }));
    // Both names must match those BuildAction gave, as the lookups are used without a test. The
    // halo is the row's highlight, and MoveFocus passes over a row whose highlight is inactive, so
    // the halo has to disappear along with the button.
    card.FindChild("SettingsRemoveAdsButton")
        ->AddComponentWith<RemoveAdsBtnActivator>([&](RemoveAdsBtnActivator& a) {
            a.companions.push_back(card.FindChild("SettingsRemoveAdsButtonHalo")->handle());
        });
    // Pushed last, so moving up from the first row wraps round to Back.
    panel.rows.push_back(BuildAction(card, "SettingsBackButton", "Back", {1, 0},
                                     {-kButtonsRight, kButtonsTop}, kBackSize, [p = HandleOf(&panel)] {
                                         if (SettingsPanel* s = p.get()) s->Close();
                                     }));
    // Goes through Close like the Back button, so onClosed runs either way.
    back.onBack = [p = HandleOf(&panel)] {
        if (SettingsPanel* s = p.get()) s->Close();
    };
    // Hidden last; Open resets the focus and fills in the values, which are still empty texts
    // here.
    root.SetActive(false);
    return panel;
}

}  // namespace lh
