#pragma once
// What the baby looks like on screen: MeshRenderers on its torso (the BodyMesh object), head and
// limbs that follow the rig's pose, a little face and hair, a diaper band, the scary look's mask
// on FaceMask, its BabyLookView and the views that draw its four particle effects.
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace lh {

// Adds the baby's renderers, its BabyLookView (on the root) and its particle views. Call once,
// after BuildBaby; works headless (nothing touches GL without a Renderer).
void AddBabyVisuals(World& world, GameObject& babyRoot);

}  // namespace lh
