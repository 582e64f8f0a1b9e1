/*
 * Finds the row bound to a reported pair at the current step, runs its effect and moves the shared
 * counter, tracing refused reports as well.
 */
#include "game/story/milestone_table.h"

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"

namespace lh {

void TraceMilestone(int level, int group, int action, std::optional<int> step, bool accepted) {
    Trace::Emit("milestone", {{"level", level},
                              {"group", group},
                              {"action", action},
                              {"step", step ? nlohmann::json(*step) : nlohmann::json(nullptr)},
                              {"accepted", accepted}});
}

void MilestoneTable::Validate(int group, int action) {
    const MilestoneRow* row = nullptr;
    for (const auto& r : rows_)
        if (r.group == group && r.action == action && r.step == step_) row = &r;
    TraceMilestone(level_, group, action, step_, row != nullptr);
    if (!row) return;
    // Copied before the effect runs, since an effect that adds rows could reallocate rows_ and
    // leave row dangling.
    const bool advances = row->advances;
    if (row->effect) row->effect();
    if (advances) ++step_;
}

}  // namespace lh
