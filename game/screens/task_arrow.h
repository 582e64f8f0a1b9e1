#pragma once
// Points the way to what the highlighted task needs when the player cannot see it: a soft arrow
// at the screen's edge, turned toward the object, with the object's room named under it while
// that is another room than the player's ("Changing room", "Upstairs"). When the object is in
// front of the view but in another room (behind a wall), the arrow stands over where it is.
// Hidden while the object is in view in the player's own room, and with "Settings.TaskHints" 0
// (TaskHints then names no target), and while a card it would stand over is up (the level's
// intro, the pause and win panels).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace lh {

class Camera;
class Canvas;
class GameObject;
class TaskHints;
class Text;

class TaskArrow : public Component {
public:
    Handle<TaskHints> hints;
    Handle<Camera> view;
    Handle<Canvas> canvas;
    Handle<GameObject> arrow;  // the arrow's root widget, centred on the canvas
    Handle<Text> glyph;        // the arrow itself, one of eight directions
    Handle<Text> room;         // the room's name ("" in the player's own room)
    std::vector<Handle<GameObject>> coveredBy;  // cards that hide the arrow while they show

    void Update() override;

    // Where the arrow stands (layout units from the screen's centre, y down) and which way it
    // points (a unit vector, y down); meaningful while the arrow shows.
    Vec2 at() const { return at_; }
    Vec2 direction() const { return direction_; }

private:
    void Hide();

    Vec2 at_{0, 0};
    Vec2 direction_{0, 0};
};

}  // namespace lh
