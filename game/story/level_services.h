#pragma once
// The services a level uses, handed to its script by the scene: the ads facade (interstitials,
// banners) and the review prompt. Either may be absent; a level without them plays the same,
// with no ad and no review card.
#include "engine/core/handle.h"

namespace lh {

class AdsController;
class ReviewPrompt;

struct LevelServices {
    Handle<AdsController> ads;
    Handle<ReviewPrompt> review;
};

}  // namespace lh
