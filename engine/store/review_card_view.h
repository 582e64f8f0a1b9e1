#pragma once
// The review stand-in's card, drawn while a review flow waits for the player: "Enjoying the
// game?", five stars ("ReviewStar1".."ReviewStar5"), "Not now" and "Submit" (which needs a star).
// Either button (or Back, as "Not now") closes it through ReviewService; so does a scene change (the card belongs to the
// scene it was shown in) and, with QA auto-close on, the clock. The object is "ReviewCard", its
// own canvas above the game's and below the ads'; the card swallows pointers, the rest of the
// screen and the keys still reach the game, which keeps running.
#include <vector>

#include "engine/core/component.h"

namespace lh {

class Button;
class Text;
class World;

class ReviewCardView : public Component {
public:
    static constexpr int kCanvasOrder = 900;

    // Puts the card up in `world` unless it is up already.
    static void ShowIn(World& world);
    // Takes the card down (the flow has ended).
    static void HideAll();

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Pick(int stars);

    int stars_ = 0;
    double shownAt_ = 0;
    long shownFrame_ = 0;
    std::vector<Text*> starLabels_;
    Button* submit_ = nullptr;
};

}  // namespace lh
