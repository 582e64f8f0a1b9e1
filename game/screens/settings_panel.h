#pragma once
// The settings screen's behaviour, on the object "SettingsPanel" (built by the scenes, hidden
// until opened): a list of rows, each a setting of GameSettings or an action (reset, back).
// Taps on a row's - and + (or its switch) change the setting at once; the keyboard and the
// gamepad move a focus over the rows ("Vertical"), change the focused row ("Horizontal"),
// press it ("Jump") and go back ("Sprint", the gamepad's B; Back itself reaches the panel through
// its BackHandler). While open it pauses nothing itself: over a level it sits on the pause
// panel, over the menu on the menu.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace lh {

class GameObject;
class Image;
class Text;

class SettingsPanel : public Component {
public:
    enum class Kind { Range, Switch, Choice, Action };
    struct Row {
        Kind kind = Kind::Action;
        std::string key;               // the GameSettings key (Range, Switch, Choice)
        int step = 1;                  // Range: one press of - or +
        std::vector<int> choices;      // Choice: the values in order (0 reads "Automatic")
        std::function<void()> action;  // Action
        Handle<Text> value;            // shows the value (not for actions)
        Handle<Image> highlight;       // the row's fill, lit while the row has the focus
    };

    // Kept in sync with the focus; the scenes fill rows in focus order.
    std::vector<Row> rows;
    Vec4 idleFill{1, 1, 1, 0.06f};
    Vec4 focusFill{1, 0.8f, 0.5f, 0.3f};
    // Runs after the panel closed (the opener shows what was under it again).
    std::function<void()> onClosed;

    // Shows the panel with the focus on the first row and the values as they are now.
    void Open();
    // Hides it; true when it was open (Back routing asks this).
    bool Close();
    bool isOpen() const;

    // Moves a Range or Choice one step (direction -1 or +1), flips a Switch, runs an Action.
    void Change(size_t row, int direction);
    void Press(size_t row);
    size_t focus() const { return focus_; }
    // The text a row shows for a value ("100 %", "On", "Automatic").
    static std::string ValueText(const Row& row, int value);

    void Update() override;
    void DumpTo(nlohmann::json& record) const override;

private:
    void Refresh();
    void MoveFocus(int direction);
    // One step of a held direction: fires at once, then repeats after a pause.
    int Repeat(float axis, float& heldFor, float dt) const;

    size_t focus_ = 0;
    float verticalHeld_ = 0, horizontalHeld_ = 0;
    bool openedThisFrame_ = false;
};

}  // namespace lh
