#pragma once
// The state of the store's review service shared by every client: the review card on screen,
// whether anybody can see it, and a hook that makes requests fail (tests). The UI draws the card
// ("Enjoying the game?", five stars, "Not now") while cardShowing() and calls CloseCard().
#include <memory>
#include <vector>

namespace lh {

struct ReviewLaunchOperation;

class ReviewService {
public:
    static ReviewService& Instance();

    // True when a player can see and answer the card (a window with the UI). When false
    // (headless, the default) a launch ends at once.
    void SetInteractive(bool interactive) { interactive_ = interactive; }
    bool interactive() const { return interactive_; }

    // The card is up while at least one launch waits for the player.
    bool cardShowing() const { return !waiting_.empty(); }
    // The player answered: `stars` 1-5, or 0 for "Not now". Ends every waiting launch.
    void CloseCard(int stars);

    // Test hook: every later request ends with `errorCode` (0 restores success).
    void FailRequestsWith(int errorCode) { failWith_ = errorCode; }
    int failingError() const { return failWith_; }

    // Back to a fresh process (tests).
    void ResetForTests();

    // Used by ReviewClient.
    long NextInfoId() { return ++lastInfoId_; }
    void ShowCard(std::shared_ptr<ReviewLaunchOperation> launch);

private:
    ReviewService() = default;
    bool interactive_ = false;
    int failWith_ = 0;
    long lastInfoId_ = 0;
    std::vector<std::shared_ptr<ReviewLaunchOperation>> waiting_;
};

}  // namespace lh
