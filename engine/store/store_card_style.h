#pragma once
// How the store stand-in's cards look (the review card, the purchase card): a light dialog with
// dark ink, and a row of two buttons at its foot, the quiet one left and the main one right.
// Reference-layout units (1280x720).
#include <utility>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builders.h"

namespace lh::store_card {

constexpr Vec2 kButtonSize{200, 64};
constexpr float kButtonGap = 20.0f;
constexpr float kButtonBottom = 28.0f;
constexpr float kCornerRadius = 24.0f;
constexpr float kButtonFont = 28.0f;

constexpr Vec4 kCardFill{0.98f, 0.98f, 0.97f, 1};
constexpr Vec4 kInk{0.12f, 0.13f, 0.16f, 1};
constexpr Vec4 kQuietInk{0.38f, 0.40f, 0.45f, 1};
constexpr Vec4 kQuietFill{0.90f, 0.91f, 0.93f, 1};
constexpr Vec4 kMainFill{0.16f, 0.45f, 0.85f, 1};
constexpr Vec4 kMainInk{1, 1, 1, 1};

// The card's two buttons: {quiet, main}.
inline std::pair<Button*, Button*> MakeButtonRow(GameObject& card, std::string quietName,
                                                 std::string quietLabel, std::string mainName,
                                                 std::string mainLabel) {
    Button& quiet = MakeUiTextButton(card, std::move(quietName), {0.5f, 1}, {1, 1},
                                     {-kButtonGap / 2, -kButtonBottom}, kButtonSize,
                                     std::move(quietLabel), kButtonFont, kQuietFill, kInk);
    Button& main = MakeUiTextButton(card, std::move(mainName), {0.5f, 1}, {0, 1},
                                    {kButtonGap / 2, -kButtonBottom}, kButtonSize,
                                    std::move(mainLabel), kButtonFont, kMainFill, kMainInk);
    return {&quiet, &main};
}

}  // namespace lh::store_card
