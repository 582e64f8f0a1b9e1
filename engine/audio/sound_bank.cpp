/*
 * Looks clips up by a linear scan in bank order, so the first of two equal ids wins.
 */
#include "engine/audio/sound_bank.h"

namespace lh {

const Clip* SoundBank::Find(std::string_view id) const {
    for (const Clip& c : clips_)
        if (c.id == id) return &c;
    return nullptr;
}

std::vector<std::string> SoundBank::ids() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const Clip& c : clips_) out.push_back(c.id);
    return out;
}

}  // namespace lh
