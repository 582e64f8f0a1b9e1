/*
 * Flips one shared flag, copies it to the lamps and then reports the use.
 */
#include "game/household/switch_light_handler.h"

#include <nlohmann/json.hpp>

#include "engine/audio/sound_emitter.h"
#include "game/deeds/deeds.h"
#include "game/sounds/sound_ids.h"

namespace lh {

void SwitchLightHandler::SwitchLights() {
    lightIsON = !lightIsON;
    PlayFromObject(sounds::kPickingItem, gameObject());
    // The flag decides, not the lamps: with lightIsON true, the first use switches every listed
    // lamp off, even if some were off already.
    for (const Handle<Light>& light : lightsControlled)
        if (Light* l = light.get()) l->SetEnabled(lightIsON);
    DeedInbox::Report(gameObject(), Deed::SwitchedLight);
}

void SwitchLightHandler::DumpTo(nlohmann::json& rec) const {
    rec["switch"] = {{"lightIsON", lightIsON}};
}

}  // namespace lh
