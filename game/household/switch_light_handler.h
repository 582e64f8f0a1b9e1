#pragma once
// A light switch: turns its set of lamps on or off together and reports the use to the running
// level's script.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/light.h"

namespace lh {

class SwitchLightHandler : public Component {
public:
    std::vector<Handle<Light>> lightsControlled;
    // The switch's notion of whether its lamps are on; the lamps are not touched at start.
    bool lightIsON = true;

    // Flips lightIsON and sets every lamp to the new state (lamps already there stay so).
    void SwitchLights();

    void DumpTo(nlohmann::json& rec) const override;

private:
};

}  // namespace lh
