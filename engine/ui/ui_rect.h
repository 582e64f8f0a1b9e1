#pragma once
// A rectangle in 2D UI space (layout units or window pixels), origin top-left, y down.
#include "engine/math/math.h"

namespace lh {

struct UiRect {
    Vec2 position{0};  // top-left
    Vec2 size{0};
    bool Contains(Vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    Vec2 centre() const { return position + size * 0.5f; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace lh
