#include "game/story/event_trigger.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "engine/physics/collider.h"
#include "game/deeds/deeds.h"

namespace lh {

namespace {
constexpr const char* kPlayerTag = "Player";
}  // namespace

void EventTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != kPlayerTag) return;
    Trace::Emit("trigger", {{"index", index}, {"object", gameObject().name()}});
    // The running level decides by its step whether the entry counts.
    DeedInbox::Report(gameObject(), Deed::EnteredVolume, index);
}

void EventTrigger::DumpTo(nlohmann::json& rec) const { rec["trigger"] = {{"index", index}}; }

}  // namespace lh
