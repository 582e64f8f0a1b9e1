#pragma once
// The clips a game plays by id. The engine holds no clips of its own: a game hands Audio a
// function that builds its bank (Audio::SetBankSource), run once on a worker thread.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"

namespace lh {

class SoundBank {
public:
    SoundBank() = default;
    explicit SoundBank(std::vector<Clip> clips) : clips_(std::move(clips)) {}

    // The clip named `id`, or nullptr when there is none.
    const Clip* Find(std::string_view id) const;
    // The ids of every clip, in bank order.
    std::vector<std::string> ids() const;
    const std::vector<Clip>& clips() const { return clips_; }

private:
    std::vector<Clip> clips_;
};

}  // namespace lh
