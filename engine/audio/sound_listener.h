#pragma once
// Puts the ears of the mix on its object (the player's view): sounds are heard from its place
// and facing. The newest listener to start wins; a destroyed one leaves the origin.
#include "engine/core/component.h"

namespace lh {

class SoundListener : public Component {
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lh
