/*
 * Each builder creates an object under the given parent, then adds and sets up the components that
 * make it a panel, label, button or cover. The text button is built on the panel, whose image
 * becomes its fill, and the cover pairs a stretched image with a pointer blocker.
 */
#include "engine/ui/ui_builders.h"

#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace lh {

GameObject& MakeUiPanel(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                        Vec2 size, Vec4 colour, float cornerRadius) {
    GameObject& o = CreateUiObject(parent, std::move(name), anchor, pivot, offset, size);
    o.AddComponentWith<Image>([&](Image& img) {
        img.color = colour;
        img.cornerRadius = cornerRadius;
    });
    return o;
}

Text& MakeUiLabel(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                  Vec2 size, std::string text, float fontSize, Vec4 colour, TextAlign align,
                  bool bold) {
    GameObject& o = CreateUiObject(parent, std::move(name), anchor, pivot, offset, size);
    return o.AddComponentWith<Text>([&](Text& t) {
        t.SetText(std::move(text));
        t.SetColor(colour);
        t.fontSize = fontSize;
        t.alignment = align;
        t.bold = bold;
        t.wrap = false;
    });
}

Button& MakeUiTextButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                         Vec2 size, std::string label, float fontSize, Vec4 fill,
                         Vec4 labelColour) {
    // The name is copied, not moved, because the label's name is built from it below. Half the
    // height as corner radius rounds the ends fully: a button 60 high gets 30.
    GameObject& o = MakeUiPanel(parent, name, anchor, pivot, offset, size, fill, size.y / 2);
    Button& b = o.AddComponent<Button>();
    // The label fills the button, so it follows the button when the button is resized.
    GameObject& text = CreateStretchedUiObject(o, name + "Label");
    text.AddComponentWith<Text>([&](Text& t) {
        t.SetText(std::move(label));
        t.SetColor(labelColour);
        t.fontSize = fontSize;
        t.alignment = TextAlign::Center;
        t.bold = true;
        t.wrap = false;
    });
    return b;
}

GameObject& MakeUiScreenCover(GameObject& canvas, std::string name, Vec4 colour, float bleed) {
    GameObject& o = CreateStretchedUiObject(canvas, std::move(name));
    auto* rect = o.GetComponent<RectTransform>();
    // Negative values push the stretched edges outwards: a bleed of 40 sets both pairs to -40.
    rect->offset = Vec2(-bleed);
    rect->size = Vec2(-bleed);
    o.AddComponentWith<Image>([&](Image& img) { img.color = colour; });
    // Widgets added under the cover come later in draw order, so the router still finds them
    // before this blocker.
    o.AddComponent<PointerBlocker>();
    return o;
}

}  // namespace lh
