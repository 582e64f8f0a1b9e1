/*
 * Turns the player's entry into a trigger volume into a call on the current level's script.
 * OnTriggerEnter filters by tag and records the entry, then Forward picks the call from the level
 * number and the volume's index, so the same index means different things on different levels.
 */
#include "game/levels/special_event_trigger.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "engine/physics/collider.h"
#include "game/levels/level_one_manager.h"
#include "game/levels/level_three_manager.h"
#include "game/player/player_controller.h"

namespace lh {

namespace {
constexpr const char* kPlayerTag = "Player";

// Level one's volumes 1 and 2 and level three's 1-5; anything else (level two has none) does
// nothing. The scripts decide by their step whether the entry counts.
void Forward(int levelNumber, int index) {
    if (levelNumber == 1) {
        LevelOneManager* script = LevelOneManager::instance.get();
        if (!script) return;
        switch (index) {
            case 1: script->SpecialEventTriggerOne(); break;
            case 2: script->SpecialEventTriggerTwo(); break;
            default: break;
        }
    } else if (levelNumber == 3) {
        LevelThreeManager* script = LevelThreeManager::instance.get();
        if (!script) return;
        switch (index) {
            case 1: script->TriggerSpecialEventOne(); break;
            // This volume goes straight to the milestone table: entering it is reported as group
            // 1, action 0.
            case 2: script->ValidateMilestone(1, 0); break;
            case 3: script->TriggerSpecialEventFour(); break;
            case 4: script->TriggerSpecialEventFive(); break;
            case 5: script->TriggerLevelThreeEND(); break;
            default: break;
        }
    }
}
}  // namespace

void SpecialEventTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != kPlayerTag) return;
    // Traced before the player is looked up, so an entry that no script acts on still shows in the
    // trace.
    Trace::Emit("trigger", {{"index", index}, {"object", gameObject().name()}});
    if (const PlayerController* player = PlayerController::instance.get()) Forward(player->levelNumber, index);
}

void SpecialEventTrigger::DumpTo(nlohmann::json& rec) const { rec["trigger"] = {{"index", index}}; }

}  // namespace lh
