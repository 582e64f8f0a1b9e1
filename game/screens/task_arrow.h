#pragma once
// Points the way to what the highlighted task needs when the player cannot see it: a soft arrow
// at the screen's edge, turned toward the object, with the object's room named under it while
// that is another room than the player's ("Changing room", "Upstairs"). In another room the
// arrow leads along the way through the house (house_way.h): to the next doorway or the stairs,
// standing over it once it is in view (a marker, or steps going down over the way downstairs,
// which it says in words too). With the way behind the player it shows which way to turn.
// Hidden while the object is in view in the player's own room (not under the checklist panel),
// with "Settings.TaskHints" 0 (TaskHints then names no target), while the player sits on the
// sofa, and while a card it would stand over is up (the level's intro, the pause and win
// panels). It never stands over an on-screen button, nor over the
// context label (close to a doorway the label already says what to do there).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"

namespace lh {

class Camera;
class Canvas;
class GameObject;
class TaskHints;
class TouchControls;
class Text;

class TaskArrow : public Component {
public:
    Handle<TaskHints> hints;
    Handle<Camera> view;
    Handle<Canvas> canvas;
    Handle<GameObject> arrow;   // the arrow's root widget, centred on the canvas
    Handle<Text> glyph;         // the arrow itself, one of eight directions
    Handle<Text> room;          // the room's name ("" in the player's own room)
    Handle<GameObject> stairs;  // drawn instead of the glyph over the way down a flight
    std::vector<Handle<GameObject>> coveredBy;  // cards that hide the arrow while they show

    void Start() override;
    void Update() override;

    // Where the arrow stands (layout units from the screen's centre, y down) and which way it
    // points (a unit vector, y down); meaningful while the arrow shows.
    Vec2 at() const { return at_; }
    Vec2 direction() const { return direction_; }

private:
    void Hide();
    // Moves the arrow in from the side until neither it nor its room's name covers an on-screen
    // button (Drop and Use stand at the screen's right edge on a phone).
    void KeepClearOfButtons(const Canvas& canvas);
    // Moves the arrow down until it stands clear below the checklist (which grows with the
    // evening's lines).
    void KeepClearOfChecklist(const Canvas& canvas);
    // The checklist panel's rect (layout units) while it shows.
    std::optional<UiRect> ChecklistRect() const;
    // Whether a point of the screen (layout units from its top left) lies under the checklist
    // panel: a thing drawn there is not in view.
    bool UnderTheChecklist(Vec2 at) const;
    // Whether the arrow where it stands now would cover the context label's line.
    bool CoversTheLabel() const;

    Handle<TouchControls> controls_;           // the on-screen controls, found at Start
    std::vector<Handle<GameObject>> buttons_;  // the touch controls' buttons, found at Start
    Handle<GameObject> stick_;                 // the walking stick among them
    Handle<Text> label_;                       // the context label under the dot, found at Start
    Handle<Text> cue_;                         // the "come closer" line in its place
    Handle<GameObject> checklist_;             // the checklist panel, found at Start

    Vec2 at_{0, 0};
    Vec2 direction_{0, 0};
};

}  // namespace lh
