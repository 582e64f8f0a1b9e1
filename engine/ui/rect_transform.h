#pragma once
// Where a widget sits, in the canvas's reference layout (1280x720 units by default): a point
// `anchor` of the parent's rect (0..1 each way, top-left origin), plus `offset`, is where the
// widget's own `pivot` lands; `size` is in layout units. With `stretch` the widget fills its
// parent, inset by `offset` on the left/top and by `size` on the right/bottom.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace lh {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchor{0, 0};
    Vec2 pivot{0, 0};
    Vec2 offset{0, 0};
    Vec2 size{100, 100};
    bool stretch = false;

    // The rect inside `parent` (both in layout units).
    UiRect RectIn(const UiRect& parent) const;
    // The rect in layout units, walking up to the canvas; the canvas's safe area when there is
    // no RectTransform between. A widget outside any canvas gets its rect in a 0-sized parent.
    UiRect LayoutRect() const;
    // The canvas this widget is drawn on, or null.
    Canvas* canvas() const;

    // {"rect": [x, y, width, height]} in a trace dump: where the widget is on screen, in the
    // canvas's layout units (pixels of the 1280x720 reference, top-left origin).
    void DumpTo(nlohmann::json& rec) const override;
};

// Creates a UI object under `parent` with a RectTransform set from the arguments.
GameObject& CreateUiObject(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot,
                           Vec2 offset, Vec2 size);
// Creates a UI object that fills its parent.
GameObject& CreateStretchedUiObject(GameObject& parent, std::string name);

}  // namespace lh
