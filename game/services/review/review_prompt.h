#pragma once
// Asks the store's in-app review service for its rating prompt after a win, paced by real time
// (at most one prompt per `intervalInMinutes`) or by count (one per `intervalFreq` wins).
// Survives scene changes; a copy in a later scene destroys its own object.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/store/review_client.h"
#include "game/services/review/review_counter.h"

namespace lh {

class ReviewPrompt : public Component {
public:
    static Handle<ReviewPrompt> instance;

    // --- scene settings ---
    bool useTimeFreq = true;
    float intervalInMinutes = 1.0f;  // time mode, minutes of real time
    int intervalFreq = 3;            // count mode: a prompt every this many requests

    // --- run-time state ---
    float lastReviewTime = 0.0f;  // real time since start-up, seconds
    ReviewCounter counter;        // count mode
    std::shared_ptr<ReviewClient> reviewClient;
    std::shared_ptr<ReviewInfo> reviewInfo;

    void Awake() override;

    // Called by each level script on its win; starts a prompt when one is due. Returns at once.
    void LaunchFlowOp();
    Routine RequestAndLaunchReview();

private:
    void SetupSingleton();
    float RealtimeNow() const;
};

}  // namespace lh
