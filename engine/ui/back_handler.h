#pragma once
// A panel's answer to Back (the phone's back key, Escape on a desktop). A panel plugs into
// Back by carrying a BackHandler on its root object: while that object is active in the
// hierarchy the handler is open, and a Back press goes to the topmost open handler only (see
// BackRouter for what topmost means). A scene's own default (a level opens its pause panel,
// the menu asks whether to quit) is a handler on the canvas root, under every panel.
#include <functional>

#include "engine/core/component.h"

namespace lh {

class BackHandler : public Component {
public:
    // What Back does while this handler is the topmost open one.
    std::function<void()> onBack;
    // Handlers of higher priority come first whatever their canvas or place (an overlay that
    // must take Back before everything drawn under it); equal ones go by draw order.
    int priority = 0;

    // Makes sure the world routes Back.
    void Awake() override;
    void DumpTo(nlohmann::json& rec) const override;
};

}  // namespace lh
