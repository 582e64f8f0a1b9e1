#pragma once
// What a canvas asks the renderer to draw: rectangles and text in screen pixels, in order.
// Built without GL so layout, visibility and pulses behave the same headless.
#include <cstdint>
#include <string>

#include "engine/ui/ui_rect.h"

namespace lh {

class Text;

struct UiDrawCmd {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    UiRect rect;  // screen pixels
    Vec4 colour{1};
    float cornerRadius = 0;                // pixels
    std::uint32_t texture = 0;             // a renderer texture, 0 for none
    const std::string* picture = nullptr;  // a PNG path to load when there is no texture
    const Text* text = nullptr;
    float fontPx = 0;  // text size in pixels
    float wrapPx = 0;  // 0: break only at '\n'
};

}  // namespace lh
