#pragma once
// The baby's looks on screen: BabyLookView keeps the skin, onesie and cheek colours of the
// baby's renderers in step with the body mesh's material id, which the game switches.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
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

}  // namespace lh
