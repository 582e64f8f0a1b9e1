/*
 * Writes the effect's preset, playing flag and play count into a record.
 */
#include "game/baby/particle_effect.h"

#include <nlohmann/json.hpp>

namespace lh {

void ParticleEffect::DumpTo(nlohmann::json& rec) const {
    rec["particles"] = {{"preset", preset}, {"playing", playing_}, {"plays", playCount_}};
}

}  // namespace lh
