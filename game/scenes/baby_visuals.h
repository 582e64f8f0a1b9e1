#pragma once
// What the baby looks like on screen: MeshRenderers on its torso (the BodyMesh object), head and
// limbs that follow the rig's pose, a little face and hair, a diaper band, the scary look's mask
// on FaceMask, and the views that draw its four particle effects. BabyLookView keeps the skin
// and onesie colours in step with the body mesh's material id.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"

namespace lh {

class MeshRenderer;
class SkinnedBodyMesh;

// The colours of one look, by the material id the game sets on SkinnedBodyMesh.
struct BabyLookColours {
    const char* material;
    Vec3 skin;
    Vec3 onesie;
    Vec3 cheeks;
};

// The look of a material id, or null for an id without one.
const BabyLookColours* FindBabyLook(const std::string& material);

class BabyLookView : public Component {
public:
    Handle<SkinnedBodyMesh> body;
    std::vector<Handle<MeshRenderer>> skinParts;
    std::vector<Handle<MeshRenderer>> onesieParts;
    std::vector<Handle<MeshRenderer>> cheekParts;

    void Start() override { Update(); }
    void Update() override;

    // The material id whose colours are shown (an unknown id shows the cute colours).
    const std::string& shownMaterial() const { return shown_; }

private:
    std::string shown_;
    bool applied_ = false;
};

// Adds the baby's renderers, its BabyLookView (on the root) and its particle views. Call once,
// after BuildBaby; works headless (nothing touches GL without a Renderer).
void AddBabyVisuals(World& world, GameObject& babyRoot);

}  // namespace lh
