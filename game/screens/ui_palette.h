#pragma once
// The colours the game's screens share: a cosy night of deep plum cards, warm lamp-light
// titles and buttons, cream text. Each screen keeps its own dims and accents.
#include "engine/math/math.h"

namespace lh::ui_palette {

inline constexpr Vec4 kCardInk{0.11f, 0.08f, 0.19f, 0.97f};
inline constexpr Vec4 kAmber{1.0f, 0.80f, 0.50f, 1};
inline constexpr Vec4 kCream{1.0f, 0.95f, 0.86f, 1};
inline constexpr Vec4 kLavender{0.76f, 0.72f, 0.90f, 1};
inline constexpr Vec4 kButtonFill{0.96f, 0.67f, 0.36f, 1};
inline constexpr Vec4 kButtonLabel{0.18f, 0.10f, 0.07f, 1};

}  // namespace lh::ui_palette
