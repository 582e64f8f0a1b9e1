#pragma once
// A switch held by named holders: it is on while any holder holds it. Independent reasons to
// stop something (an ad covering the screen, the app in the background) compose this way, and
// one releasing never undoes another's hold. Header-only so the input module can use it too.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

class HoldSet {
public:
    // Adds or removes `holder`; true when the switch itself turned on or off.
    bool Set(std::string_view holder, bool held) {
        const bool before = any();
        auto it = std::find(holders_.begin(), holders_.end(), holder);
        if (held && it == holders_.end()) holders_.emplace_back(holder);
        if (!held && it != holders_.end()) holders_.erase(it);
        return before != any();
    }
    bool any() const { return !holders_.empty(); }
    bool has(std::string_view holder) const {
        return std::find(holders_.begin(), holders_.end(), holder) != holders_.end();
    }
    void Clear() { holders_.clear(); }

private:
    std::vector<std::string> holders_;
};

}  // namespace lh
