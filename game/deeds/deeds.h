#pragma once
// Where deeds go: one inbox per world. The running level takes them (see game/story); without a
// running level a deed is traced and goes nowhere. Senders never learn whether it counted, with
// one exception: a deed can be taken over (the story keeps the moment, as when a diaper flies
// off instead of landing in the player's hand), and Report then says so.
#include <functional>

#include "engine/core/world.h"
#include "game/deeds/deed.h"

namespace lh {

class DeedInbox : public WorldSystem {
public:
    // What takes the deeds; true when it takes the deed's moment over. `owner` identifies the
    // taker, so only it can clear its place.
    using Taker = std::function<bool(const DeedReport&)>;
    void SetTaker(const void* owner, Taker taker);
    void ClearTaker(const void* owner);
    bool HasTaker() const { return static_cast<bool>(taker_); }

    // Traces the deed as a "deed" event and hands it on; true when the taker kept the moment.
    static bool Report(GameObject& from, Deed deed, int index = 0);

private:
    const void* owner_ = nullptr;
    Taker taker_;
};

}  // namespace lh
