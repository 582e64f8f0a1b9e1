/*
 * Builds the on-screen touch controls and keeps them in step with a shared style and the input
 * device last used. Create assembles the widgets, records their designed sizes, offsets and
 * colours through AddPart, then calls Refresh; Update calls it again whenever it runs. Refresh
 * works from the recorded design and not from current values, so repeated style changes don't
 * compound. The look pad is not among the recorded parts, so hiding the controls leaves it
 * enabled.
 */
#include "engine/ui/touch_controls.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_button.h"
#include "engine/ui/touch_joystick.h"
#include "engine/ui/touch_look_pad.h"

namespace lh {

namespace {

// Sizes in reference-layout units (1280x720).
constexpr float kStickDiameter = 220.0f;
constexpr float kKnobDiameter = 96.0f;
constexpr float kStickMargin = 40.0f;
constexpr float kActionButton = 120.0f;
constexpr float kSmallButton = 88.0f;
constexpr float kButtonGap = 24.0f;
constexpr Vec4 kControlColour{1, 1, 1, 0.22f};
constexpr Vec4 kKnobColour{1, 1, 1, 0.45f};
constexpr Vec4 kLabelColour{1, 1, 1, 0.9f};

// The {1, 1} pivot puts the button's bottom-right corner at the anchor plus offset, and a corner
// radius of half the size makes the square a circle.
GameObject& MakeButton(GameObject& parent, const char* name, const char* input, const char* label,
                       Vec2 anchor, Vec2 offset, float size, float fontSize) {
    GameObject& b = CreateUiObject(parent, name, anchor, {1, 1}, offset, {size, size});
    b.AddComponentWith<Image>([&](Image& img) {
        img.color = kControlColour;
        img.cornerRadius = size / 2;
    });
    b.AddComponentWith<TouchButton>([&](TouchButton& t) { t.inputName = input; });
    GameObject& text = CreateStretchedUiObject(b, std::string(name) + "Label");
    text.AddComponentWith<Text>([&](Text& t) {
        t.SetText(label);
        t.SetColor(kLabelColour);
        t.fontSize = fontSize;
        t.alignment = TextAlign::Center;
        t.wrap = false;
        t.bold = true;
    });
    return b;
}

// Shared by all instances; each one compares them with the values it last applied.
float gSizeFactor = 1.0f;
float gOpacityFactor = 1.0f;

}  // namespace

void TouchControls::SetStyle(float sizeFactor, float opacityFactor) {
    // A size factor of zero or less falls back to the designed size, while opacity is clamped, so
    // it can only fade the design.
    gSizeFactor = sizeFactor > 0 ? sizeFactor : 1.0f;
    gOpacityFactor = std::clamp(opacityFactor, 0.0f, 1.0f);
}

float TouchControls::sizeFactor() { return gSizeFactor; }

float TouchControls::opacityFactor() { return gOpacityFactor; }

// Must run while the object still has its designed values, since they become the base for later
// refreshes. The recursion brings in the knob and the labels. Plain pointers are kept, so these
// components must stay alive as long as Refresh can run.
void TouchControls::AddPart(GameObject& o) {
    Part p;
    p.rect = o.GetComponent<RectTransform>();
    if (p.rect) {
        p.size = p.rect->size;
        p.offset = p.rect->offset;
    }
    if ((p.image = o.GetComponent<Image>())) p.colour = p.image->color;
    if ((p.text = o.GetComponent<Text>())) {
        p.textColour = p.text->color();
        p.fontSize = p.text->fontSize;
    }
    p.target = o.GetComponent<PointerTarget>();
    parts_.push_back(p);
    for (GameObject* ch : o.children()) AddPart(*ch);
}

void TouchControls::Update() {
    const InputSource last = Input::lastUsed();
    shown_ = last == InputSource::Touch;
    Refresh();
}

void TouchControls::Refresh() {
    // The applied factors start at -1, which SetStyle cannot produce, so the first call gets past
    // this check.
    if (appliedSize_ == gSizeFactor && appliedOpacity_ == gOpacityFactor && appliedShown_ == shown_)
        return;
    appliedSize_ = gSizeFactor;
    appliedOpacity_ = gOpacityFactor;
    appliedShown_ = shown_;
    for (Part& p : parts_) {
        // Stretched labels follow their button; anchored pieces grow about their anchor.
        if (p.rect && !p.rect->stretch) {
            p.rect->size = p.size * gSizeFactor;
            p.rect->offset = p.offset * gSizeFactor;
        }
        if (p.image) {
            p.image->color = {Vec3(p.colour), p.colour.a * gOpacityFactor};
            // Half the shorter side keeps round pieces round: a 120 button at factor 1.5 is 180
            // wide with a radius of 90.
            p.image->cornerRadius = std::min(p.size.x, p.size.y) / 2 * gSizeFactor;
            // Hiding uses the enabled flag because the object's active flag is the game's own
            // switch for showing a button; using that here would overwrite its choice.
            p.image->SetEnabled(shown_);
        }
        if (p.text) {
            p.text->SetColor({Vec3(p.textColour), p.textColour.a * gOpacityFactor});
            p.text->fontSize = p.fontSize * gSizeFactor;
            p.text->SetEnabled(shown_);
        }
        if (p.target) p.target->SetEnabled(shown_);
    }
    // The travel scales with the ring and knob, so full deflection still ends at the rim.
    if (joystick) joystick->radius = joystickRadius_ * gSizeFactor;
}

TouchControls& TouchControls::Create(GameObject& canvas) {
    GameObject& root = CreateStretchedUiObject(canvas, "TouchControls");
    TouchControls& tc = root.AddComponent<TouchControls>();

    // Under everything else so the buttons on the right take their fingers first.
    GameObject& pad = CreateStretchedUiObject(root, "LookPad");
    tc.lookPad = &pad.AddComponent<TouchLookPad>();

    GameObject& stick =
        CreateUiObject(root, "Joystick", {0, 1}, {0, 1}, {kStickMargin, -kStickMargin},
                       {kStickDiameter, kStickDiameter});
    stick.AddComponentWith<Image>([](Image& img) {
        img.color = kControlColour;
        img.cornerRadius = kStickDiameter / 2;
    });
    GameObject& knob = CreateUiObject(stick, "JoystickKnob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                      {kKnobDiameter, kKnobDiameter});
    knob.AddComponentWith<Image>([](Image& img) {
        img.color = kKnobColour;
        img.cornerRadius = kKnobDiameter / 2;
    });
    tc.joystick = &stick.AddComponentWith<TouchJoystick>([&](TouchJoystick& j) {
        // At full deflection the knob's edge just meets the ring's: (220 - 96) / 2 = 62.
        j.radius = (kStickDiameter - kKnobDiameter) / 2;
        j.knob = HandleOf(knob.GetComponent<RectTransform>());
    });

    // One button row is 120 + 24 = 144 units.
    const float col = kActionButton + kButtonGap;
    tc.interactButton = &MakeButton(root, "InteractButton", "Jump", "Use", {1, 1},
                                    {-kStickMargin, -kStickMargin}, kActionButton, 30);
    // Drop lets go of what is carried: a smaller button two rows above Use (over Stand's
    // place), so a thumb that misses Use never drops the baby.
    const float dropInset = (kActionButton - kSmallButton) / 2;
    // The inset of 16 centres the 88 button in a 120 slot: the offsets are -40 - 16 = -56 across
    // and -40 - 288 - 16 = -344 down.
    tc.dropButton = &MakeButton(root, "DropButton", "Sprint", "Drop", {1, 1},
                                {-kStickMargin - dropInset, -kStickMargin - 2 * col - dropInset},
                                kSmallButton, 24);
    tc.standUpButton = &MakeButton(root, "StandUpButton", "StandUP", "Stand", {1, 1},
                                   {-kStickMargin, -kStickMargin - col}, kActionButton, 26);
    // With the bottom-right pivot, an offset of one button height puts the top edge at 88 - 88 =
    // 0, and scaling both keeps it there.
    tc.pauseButton = &MakeButton(root, "PauseButton", "Pause", "II", {1, 0}, {0, kSmallButton},
                                 kSmallButton, 30);
    tc.interactButton->SetActive(false);
    tc.dropButton->SetActive(false);
    tc.standUpButton->SetActive(false);

    // Must come before Refresh, which sets the stick's radius from this; a base of 0 would make
    // the stick ignore moves.
    tc.joystickRadius_ = tc.joystick->radius;
    for (GameObject* o :
         {&stick, tc.interactButton, tc.dropButton, tc.standUpButton, tc.pauseButton})
        tc.AddPart(*o);
    tc.Refresh();
    return tc;
}

}  // namespace lh
