/*
 * Writes an Image's enabled flag and picture path into a dump record.
 */
#include "engine/ui/image.h"

#include <nlohmann/json.hpp>

namespace lh {

void Image::DumpTo(nlohmann::json& rec) const {
    rec["image"] = {{"enabled", enabled()}, {"picture", picture_}};
}

}  // namespace lh
