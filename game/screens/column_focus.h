#pragma once
// Keyboard and gamepad focus on a column of buttons (the pause panel, the main menu, "Quit the
// game?"): up and down move it, E / Space / A presses the focused button, and a halo behind the
// focused button shows where it is while a keyboard or gamepad is what the player uses. It acts
// only while its panel is the one Back would reach, so a screen opened over it takes the keys.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lh {

class BackHandler;
class Button;
class Image;

class ColumnFocus : public Component {
public:
    struct Entry {
        Handle<Button> button;
        Handle<Image> halo;
    };
    std::vector<Entry> entries;  // top to bottom
    Handle<BackHandler> owner;   // the panel's own Back answer

    void Start() override;
    void Update() override;

    size_t focus() const { return focus_; }

private:
    void Move(int step);
    void Show(bool visible);

    size_t focus_ = 0;
    bool held_ = false;      // the stick or key is still pushed from the last step
    bool skipPress_ = true;  // the press that opened the panel is not a press in it
    long lastFrame_ = -2;    // the last frame it acted in
};

}  // namespace lh
