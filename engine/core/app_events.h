#pragma once
// App-level happenings the game may react to. Focus loss (the window lost focus or was
// minimised, the phone went to the home screen or a call came in) is raised once per loss, and
// focus coming back once per return; a level pauses on a loss, and all sound pauses until the
// return. Both are traced as {"ev":"app","op":"focus_lost"|"focus_gained"}.
#include <functional>
#include <utility>
#include <vector>

namespace lh {

class AppEvents {
public:
    using Listener = std::function<void()>;
    // Either may be empty. Returns an id for RemoveListener.
    static int AddListener(Listener onFocusLost, Listener onFocusGained = {});
    static void RemoveListener(int id);
    // Called by the platform layer; a second loss before focus came back is not raised again.
    static void RaiseFocusLost();
    // Called by the platform layer when the app is in front again; raised only after a loss.
    static void RaiseFocusGained();
    static bool hasFocus();

private:
    struct Entry {
        int id;
        Listener lost, gained;
    };
    static std::vector<Entry>& Listeners();
};

}  // namespace lh
