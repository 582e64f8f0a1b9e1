#pragma once
// Small builders for engine-drawn screens (the ad and store stand-ins): a rounded panel, a
// label, a text button, and a target that swallows pointers. Sizes are layout units of the
// 1280x720 reference.
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/text.h"

namespace lh {

class Button;

// Takes the pointers that land on its rect so nothing under it sees them.
class PointerBlocker : public PointerTarget {};

GameObject& MakeUiPanel(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                        Vec2 size, Vec4 colour, float cornerRadius);
Text& MakeUiLabel(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                  Vec2 size, std::string text, float fontSize, Vec4 colour,
                  TextAlign align = TextAlign::Center, bool bold = false);
// A rounded button with a centred bold label on a child "<name>Label".
Button& MakeUiTextButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                         Vec2 size, std::string label, float fontSize, Vec4 fill, Vec4 labelColour);
// A full-screen layer under `canvas`: it reaches `bleed` units past the safe area on every side
// (to the window's edges) and swallows every pointer.
GameObject& MakeUiScreenCover(GameObject& canvas, std::string name, Vec4 colour, float bleed);

}  // namespace lh
