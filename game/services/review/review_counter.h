#pragma once
// Count-mode pacing of the review prompt: requests since the last prompt, in memory only.
namespace lh {

class ReviewCounter {
public:
    static int reviewRequests;  // 0 when the app starts
};

}  // namespace lh
