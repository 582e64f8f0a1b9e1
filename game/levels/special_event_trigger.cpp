#include "game/levels/special_event_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "engine/physics/collider.h"

namespace lh {

namespace {
constexpr const char* kPlayerTag = "Player";
}  // namespace

void SpecialEventTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != kPlayerTag) return;
    Trace::Emit("trigger", {{"index", index}, {"object", gameObject().name()}});
}

}  // namespace lh
