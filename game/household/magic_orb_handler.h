#pragma once
// Level three's magic wand: picked up once the level script makes it interactable.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

class MagicOrbHandler : public Component {
public:
    bool isInteractable = false;
    bool isPicked = false;
    int afterPickUpLayer = kCarriedLayer;
    Vec3 holdLocalPosition{0, 0, 0};
    Vec3 holdLocalEuler{0, 0, 0};

    // True when the wand is now carried; false (and nothing changes) while it is not
    // interactable.
    bool PickTheWand(GameObject& parent);

    void DumpTo(nlohmann::json& rec) const override;
};

}  // namespace lh
