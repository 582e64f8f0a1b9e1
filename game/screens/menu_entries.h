#pragma once
// What the pause panel and the main menu share: a column of entry buttons, the Settings entry
// that opens the settings screen, and the question "Quit the game?".
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace lh {

class BackHandler;
class Button;
class ColumnFocus;
class SettingsPanel;

struct MenuEntry {
    std::string name;  // the button's object ("ResumeButton", "SettingsButton", ...)
    std::string label;
    std::function<void()> onClick;
    bool primary = false;  // the first, larger entry (Resume, Play)
};

// Stacks the entries downwards from `top` (layout units below the parent's top edge), centred
// across the parent. Returns the buttons in order and the column's bottom edge in `bottom`.
std::vector<Button*> BuildMenuColumn(GameObject& parent, float top,
                                     const std::vector<MenuEntry>& entries,
                                     float* bottom = nullptr);
// The height BuildMenuColumn takes for these entries.
float MenuColumnHeight(const std::vector<MenuEntry>& entries);

// Keyboard and gamepad focus over `buttons` (built by BuildMenuColumn, each with its halo),
// acting while `owner` is where Back would go (null: always).
ColumnFocus& AddColumnFocus(GameObject& on, const std::vector<Button*>& buttons,
                            BackHandler* owner);

// The Settings entry's action: opens the screen (whose own Back closes it again).
std::function<void()> OpenSettingsAction(SettingsPanel& panel);

// "QuitConfirmPanel": a dimmed backdrop and a card asking "Quit the game?" with Quit
// ("ConfirmQuitButton") and Cancel ("CancelQuitButton"); Back cancels. Built hidden, over
// what was built before it.
GameObject& BuildQuitConfirmPanel(GameObject& canvas);

}  // namespace lh
