#pragma once
// Room at the top and bottom of the screen that something drawn over the game keeps for itself
// (a banner ad). Every canvas that avoids it (the default) shrinks its safe area by it, so the
// touch controls and anything else anchored to that edge move clear while it is reserved.
// Amounts are in layout units of the 1280x720 reference, like everything a canvas lays out.
#include "engine/core/world.h"

namespace lh {

class ScreenReservation : public WorldSystem {
public:
    float top = 0;
    float bottom = 0;

    // Sets the reserved room of `world`'s screen; negative amounts count as 0.
    static void Set(World& world, float topUnits, float bottomUnits) {
        auto& r = world.GetOrAddSystem<ScreenReservation>();
        r.top = topUnits > 0 ? topUnits : 0;
        r.bottom = bottomUnits > 0 ? bottomUnits : 0;
    }
};

}  // namespace lh
