#pragma once
// The state of the store's review service shared by every client: the review card on screen and
// a hook that makes requests fail (tests). While a launch waits, ReviewCardView draws the card
// ("Enjoying the game?", five stars, "Not now", "Submit") over the running scene; it never holds
// game time. A scene change takes the card away and ends the waiting launches.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/scoped_state.h"

namespace lh {

struct ReviewLaunchOperation;
class World;

class ReviewService {
public:
    // How the card went away, as the trace's "by" says it.
    enum class CloseBy { Button, Auto, Scene };

    static ReviewService& Instance();

    // The card is up while at least one launch waits for the player.
    bool cardShowing() const { return !waiting_.empty(); }
    // The card went: `stars` 1-5 (Submit), or 0 ("Not now", or not answered). Ends every
    // waiting launch; traced as a "review" "done" record with "stars" and "by".
    void CloseCard(int stars, CloseBy by = CloseBy::Button);

    // QA: the card closes by itself after it has been up `seconds` of run clock (0: on the
    // next frame), as "Not now" would. Empty: off (a player answers it).
    void SetAutoClose(std::optional<double> seconds) { autoClose_ = seconds; }
    std::optional<double> autoClose() const { return autoClose_; }

    // Test hook: every later request ends with `errorCode` (0 restores success).
    void FailRequestsWith(int errorCode) { failWith_ = errorCode; }
    int failingError() const { return failWith_; }

    // Used by ReviewClient: puts the card up in `world` for `launch`.
    long NextInfoId() { return ++lastInfoId_; }
    void ShowCard(World& world, std::shared_ptr<ReviewLaunchOperation> launch);

private:
    // Each context has a service of its own (AppContext), as a fresh process would.
    friend class ScopedState<ReviewService>;
    ReviewService() = default;
    int failWith_ = 0;
    long lastInfoId_ = 0;
    std::optional<double> autoClose_;
    std::vector<std::shared_ptr<ReviewLaunchOperation>> waiting_;
};

}  // namespace lh
