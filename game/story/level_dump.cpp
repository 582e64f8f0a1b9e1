/*
 * Adds the running script's type name, step and checklist to a dump record, which stays untouched
 * without a script.
 */
#include "game/story/level_dump.h"

#include <nlohmann/json.hpp>

#include "game/story/level_script.h"

namespace lh {

void LevelDump::Dump(nlohmann::json& record) {
    const LevelScript* s = script.get();
    if (!s) return;
    record["level"] = {{"script", s->typeName()},
                       {"step", s->step()},
                       {"groups", s->checklist().Describe()}};
}

}  // namespace lh
