#pragma once
// Count-mode pacing of the review prompt: requests since the last prompt, in memory only. The
// prompt that owns it lives the whole run, so it is 0 when the app starts.
namespace lh {

struct ReviewCounter {
    int reviewRequests = 0;
};

}  // namespace lh
