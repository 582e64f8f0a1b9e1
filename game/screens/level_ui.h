#pragma once
// The on-screen interface of a level, built under one Canvas: the checklist panel (top-left),
// the hand icon and context label at the centre of the view, the touch controls, and the
// intro, instructions, win and pause panels. The level scene hands the returned widgets to its
// level script and the player's interaction component.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/ui/text.h"
#include "game/story/level_texts.h"

namespace lh {

class Button;
class Captions;
class SettingsPanel;
class TouchControls;
class World;

struct LevelUi {
    GameObject* canvas = nullptr;  // the level's on-screen UI root
    Handle<GameObject> introPanel, instructionsPanel, levelWinPanel, pausePanel;
    std::vector<Handle<Text>> allGroups;     // group Text widgets; their lines are their children
    Handle<Text> specialFakeText;            // empty when the texts has none
    Handle<GameObject> feedMeCanvas;         // inactive at start; empty when the texts has none
    Handle<GameObject> handImageObj;         // the hand icon beside the dot (shown at start)
    Handle<Text> interactionDesc;            // the context label under the hand icon (empty text)
    Handle<Text> closerCue;                  // in the label's place: "come closer" (empty text)
    Handle<GameObject> taskArrow;            // the way to the next task's object (hidden)
    Handle<Text> taskArrowGlyph, taskArrowRoom;
    Handle<GameObject> taskArrowStairs;      // in the arrow's disc: steps going down (hidden)
    TouchControls* controls = nullptr;       // the action buttons start hidden, Pause shown
    Button* resumeButton = nullptr;          // on the pause panel
    Button* settingsButton = nullptr;        // on the pause panel; opens settingsPanel
    Captions* captions = nullptr;            // the story sounds' captions, bottom centre
    SettingsPanel* settingsPanel = nullptr;  // over everything, hidden until opened
};

// Builds the whole screen of a level as a new root object "LevelCanvas". The checklist starts
// with only group 0 and each group's line 0 active; the resume button calls
// onPauseBtnClicked(1).
LevelUi BuildLevelUi(World& world, const LevelScreenTexts& texts,
                     std::function<void(int)> onPauseBtnClicked);

// Small builders the game's screens share (layout units of the 1280x720 reference).
Text& MakeLabel(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                Vec2 size, std::string text, float fontSize, Vec4 colour,
                TextAlign align = TextAlign::Left, bool bold = false);
// A rounded, filled panel.
GameObject& MakePanel(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                      Vec2 size, Vec4 colour, float cornerRadius);
// A rounded button with a centred bold label.
Button& MakeTextButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 offset,
                       Vec2 size, std::string label, float fontSize, Vec4 fill, Vec4 labelColour);

}  // namespace lh
