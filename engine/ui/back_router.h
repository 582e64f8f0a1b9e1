#pragma once
// Routes Back: at the start of each frame a press of the virtual button "Back" goes to the
// topmost open BackHandler, and to it alone. Topmost: the higher `priority` first, then the
// canvas of higher sortOrder, then the later in draw order (a panel built after another draws
// over it), exactly as the pointers go. Each delivery is traced as
// {"ev":"ui","op":"back","name":the handler's object}; a press with nothing open is dropped.
#include "engine/core/world.h"

namespace lh {

class BackHandler;

class BackRouter : public WorldSystem {
public:
    static constexpr const char* kBackButton = "Back";

    void OnFrameBegin(World& world) override;

    // The handler a Back press would go to now; null when none is open.
    static BackHandler* Topmost(const World& world);
    // Delivers one Back press now; false when no handler is open.
    static bool Deliver(World& world);
};

}  // namespace lh
