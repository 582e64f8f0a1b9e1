#pragma once
// The house's baked light, loaded with a level: the lightmap the build baked from this house
// (assets/lightmaps/house.lhlm next to the executable or a folder above it; LH_LIGHTMAP names
// another file). A missing, damaged or out-of-date file logs one line and the level is lit in
// real time as before.
#include <string>

#include "engine/core/world.h"

namespace lh {

inline constexpr const char* kHouseLightmapFile = "house.lhlm";

// The file a level loads (empty when none is found).
std::string HouseLightmapPath();
// Loads the file once per process and attaches it to the freshly built house in `world`.
// False (logged) when the level goes without.
bool AttachHouseLightmap(World& world);

}  // namespace lh
