/*
 * Writes a Text's string and RGBA colour into a dump record.
 */
#include "engine/ui/text.h"

#include <nlohmann/json.hpp>

namespace lh {

void Text::DumpTo(nlohmann::json& rec) const {
    rec["text"] = text_;
    rec["color"] = {color_.r, color_.g, color_.b, color_.a};
}

}  // namespace lh
