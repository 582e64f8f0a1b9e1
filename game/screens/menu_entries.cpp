/*
 * Builds the entry column, its keyboard and gamepad focus, and the quit question. A column takes
 * two steps: BuildMenuColumn creates each button over a transparent halo panel and returns the
 * buttons, then AddColumnFocus finds each halo by name and pairs it with its button. The quit
 * question pairs its own two buttons the same way, so both depend on the halo being a sibling
 * named after the button plus "Halo". Actions that reach a panel later hold a handle and do
 * nothing once the panel is gone.
 */
#include "game/screens/menu_entries.h"

#include <utility>

#include "engine/ui/back_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"
#include "game/story/level_flow.h"
#include "game/screens/column_focus.h"
#include "game/screens/level_ui.h"
#include "game/screens/ui_palette.h"
#include "game/screens/settings_panel.h"

namespace lh {

namespace {

// Layout, reference units (1280x720). Entries are large enough for a thumb on a phone.
constexpr Vec2 kPrimarySize{320, 84};
constexpr Vec2 kEntrySize{320, 64};
constexpr float kEntryGap = 14.0f;
constexpr float kPrimaryFont = 34.0f;
constexpr float kEntryFont = 27.0f;
constexpr float kHaloGrow = 8.0f;  // the focus halo around an entry, each side
constexpr Vec2 kQuitCardSize{560, 270};
constexpr Vec2 kQuitButtonSize{210, 72};
constexpr float kQuitButtonGap = 28.0f;

using namespace ui_palette;
constexpr Vec4 kPrimaryFill = kButtonFill;
constexpr Vec4 kPrimaryLabel = kButtonLabel;
constexpr Vec4 kEntryFill{0.27f, 0.23f, 0.42f, 1};
constexpr Vec4 kEntryLabel = kCream;
constexpr Vec4 kBackdropDim{0.02f, 0.01f, 0.05f, 0.62f};

// Swallows pointers on a modal backdrop, so nothing under it takes them.
class ModalBlocker : public PointerTarget {};

}  // namespace

// The gap is added before each entry but the first, so a primary and two plain entries give 84 +
// (64 + 14) + (64 + 14) = 240, and an empty list gives 0. The sizes and the gap must stay those
// BuildMenuColumn steps by.
float MenuColumnHeight(const std::vector<MenuEntry>& entries) {
    float h = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        h += (entries[i].primary ? kPrimarySize.y : kEntrySize.y) + (i ? kEntryGap : 0);
    return h;
}

std::vector<Button*> BuildMenuColumn(GameObject& parent, float top,
                                     const std::vector<MenuEntry>& entries, float* bottom) {
    std::vector<Button*> out;
    float y = top;
    for (const MenuEntry& e : entries) {
        const Vec2 size = e.primary ? kPrimarySize : kEntrySize;
        // Behind each entry, the halo the keyboard and gamepad focus lights (ColumnFocus).
        MakePanel(parent, e.name + "Halo", {0.5f, 0}, {0.5f, 0}, {0, y - kHaloGrow},
                  size + Vec2(2 * kHaloGrow), Vec4(0), size.y / 2 + kHaloGrow);
        Button& b = MakeTextButton(parent, e.name, {0.5f, 0}, {0.5f, 0}, {0, y}, size, e.label,
                                   e.primary ? kPrimaryFont : kEntryFont,
                                   e.primary ? kPrimaryFill : kEntryFill,
                                   e.primary ? kPrimaryLabel : kEntryLabel);
        // An entry without an onClick still gets a button, one with no listener from here.
        if (e.onClick) b.AddListener(e.onClick);
        out.push_back(&b);
        y += size.y + kEntryGap;
    }
    // y already stands one gap past the last entry. From top 100, a primary and a plain entry move
    // it to 198 and then 276, so the bottom edge is 262.
    if (bottom) *bottom = y - kEntryGap;
    return out;
}

ColumnFocus& AddColumnFocus(GameObject& on, const std::vector<Button*>& buttons,
                            BackHandler* owner) {
    return on.AddComponentWith<ColumnFocus>([&](ColumnFocus& f) {
        for (Button* b : buttons) {
            const GameObject* parent = b->gameObject().parent();
            // A button whose halo is not found still joins the focus list, with an empty image
            // handle.
            const GameObject* halo =
                parent ? parent->FindChild(b->gameObject().name() + "Halo") : nullptr;
            f.entries.push_back({HandleOf(b), halo ? HandleOf(halo->GetComponent<Image>())
                                                   : Handle<Image>{}});
        }
        if (owner) f.owner = HandleOf(owner);
    });
}

std::function<void()> OpenSettingsAction(SettingsPanel& panel) {
    return [p = HandleOf(&panel)] {
        if (SettingsPanel* s = p.get()) s->Open();
    };
}

GameObject& BuildQuitConfirmPanel(GameObject& canvas) {
    GameObject& root = CreateStretchedUiObject(canvas, "QuitConfirmPanel");
    root.AddComponentWith<Image>([](Image& img) { img.color = kBackdropDim; });
    root.AddComponent<ModalBlocker>();
    // Shared by Back and the Cancel button; it hides the panel and keeps it built, so it can be
    // shown again.
    const auto cancel = [panel = root.handle()] {
        if (GameObject* p = panel.get()) p->SetActive(false);
    };
    root.AddComponent<BackHandler>().onBack = cancel;

    GameObject& card = MakePanel(root, "QuitConfirmCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 kQuitCardSize, kCardInk, 26);
    MakeLabel(card, "QuitConfirmTitle", {0.5f, 0}, {0.5f, 0}, {0, 36}, {520, 64}, "Quit the game?",
              46, kAmber, TextAlign::Center, true);
    MakeLabel(card, "QuitConfirmHint", {0.5f, 0}, {0.5f, 0}, {0, 100}, {520, 32},
              "Play picks up at the start of your last evening.", 20, kLavender, TextAlign::Center);
    // Half the distance between the two button centres: (210 + 28) / 2 = 119, so the buttons span
    // -224 to -14 and 14 to 224 and leave the gap of 28 around the card's middle.
    const float half = (kQuitButtonSize.x + kQuitButtonGap) / 2;
    // Quit and Cancel side by side, each over the halo the keyboard and gamepad focus lights.
    for (auto [name, x] : {std::pair{"ConfirmQuitButtonHalo", -half}, {"CancelQuitButtonHalo", half}})
        MakePanel(card, name, {0.5f, 1}, {0.5f, 1}, {x, -34 + kHaloGrow},
                  kQuitButtonSize + Vec2(2 * kHaloGrow), Vec4(0),
                  kQuitButtonSize.y / 2 + kHaloGrow);
    Button& quit = MakeTextButton(card, "ConfirmQuitButton", {0.5f, 1}, {0.5f, 1}, {-half, -34},
                                  kQuitButtonSize, "Quit", kEntryFont, kEntryFill, kEntryLabel);
    quit.AddListener([] { LevelFlow::QuitGame(); });
    Button& stay =
        MakeTextButton(card, "CancelQuitButton", {0.5f, 1}, {0.5f, 1}, {half, -34}, kQuitButtonSize,
                       "Cancel", kEntryFont, kPrimaryFill, kPrimaryLabel);
    stay.AddListener(cancel);
    // Comes after the halos are built, since they are looked up once, here. Quit becomes the first
    // focus entry and Cancel the second.
    AddColumnFocus(root, {&quit, &stay}, root.GetComponent<BackHandler>());
    root.SetActive(false);
    return root;
}

}  // namespace lh
