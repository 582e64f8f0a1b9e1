/*
 * Writes the script name, step and checklist state of the running level into the trace record,
 * asking the three level managers in turn.
 */
#include "game/levels/level_dump.h"

#include <nlohmann/json.hpp>

#include "game/levels/level_one_manager.h"
#include "game/levels/level_three_manager.h"
#include "game/levels/level_two_manager.h"

namespace lh {

namespace {
template <class Script>
bool Describe(const Handle<Script>& script, nlohmann::json& record) {
    Script* s = script.get();
    if (!s) return false;
    record["level"] = {{"script", s->typeName()},
                       {"step", s->levelStepCount},
                       {"groups", s->checklist().Describe()}};
    return true;
}
}  // namespace

void LevelDump::Dump(nlohmann::json& record) {
    // The || chain stops at the first manager that is alive; without one, the record gets no level
    // entry.
    Describe(LevelOneManager::instance, record) || Describe(LevelTwoManager::instance, record) ||
        Describe(LevelThreeManager::instance, record);
}

}  // namespace lh
