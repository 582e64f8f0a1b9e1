#include "game/household/switch_light_handler.h"

#include <nlohmann/json.hpp>

#include "engine/audio/sound_emitter.h"
#include "game/story/milestones.h"
#include "game/sounds/sound_ids.h"

namespace lh {

void SwitchLightHandler::SwitchLights() {
    lightIsON = !lightIsON;
    PlayFromObject(sounds::kPickingItem, gameObject());
    for (const Handle<Light>& light : lightsControlled)
        if (Light* l = light.get()) l->SetEnabled(lightIsON);
    ReportMilestone();
}

void SwitchLightHandler::ReportMilestone() {
    switch (Milestones::LevelNumber()) {
        case 1:
            if (useCount == 1) {
                useCount = 2;
                Milestones::Send(2, 1);
            } else {
                Milestones::Send(5, 1);
            }
            break;
        case 2:
            Milestones::Send(0, 1);
            Milestones::Send(2, 1);
            break;
        case 3: Milestones::Send(1, 1); break;
        default: break;
    }
}

void SwitchLightHandler::DumpTo(nlohmann::json& rec) const {
    rec["switch"] = {{"lightIsON", lightIsON}, {"useCount", useCount}};
}

}  // namespace lh
