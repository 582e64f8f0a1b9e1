#pragma once
// The TV is on all evening: its screen and the glow it throws drift between the colours of
// whatever is showing, a new shot every second or so. Only colours change; the glow's intensity
// stays free for the level scripts' light fades.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/light.h"
#include "engine/render/mesh_renderer.h"

namespace lh {

class TvShow : public Component {
public:
    Handle<MeshRenderer> screen;
    Handle<Light> glow;

    void Start() override;
    void Update() override;

private:
    void NextShot();

    Vec3 from_{0}, to_{0}, shown_{0};
    float shotSeconds_ = 1, elapsed_ = 0;
};

}  // namespace lh
