#pragma once
// App-level happenings the game may react to. Focus loss (the window lost focus, the phone
// went to the home screen or a call came in) is raised once per loss; a level's pause screen
// listens to it.
#include <functional>
#include <utility>
#include <vector>

namespace lh {

class AppEvents {
public:
    using Listener = std::function<void()>;
    // Returns an id for RemoveFocusLostListener.
    static int AddFocusLostListener(Listener fn);
    static void RemoveFocusLostListener(int id);
    // Called by the platform layer; a second loss before focus came back is not raised again.
    static void RaiseFocusLost();
    // Called by the platform layer when the app is in front again.
    static void NoteFocusGained();
    static bool hasFocus();

private:
    static std::vector<std::pair<int, Listener>>& Listeners();
};

}  // namespace lh
