#pragma once
// Picks, for one object, the lights whose range reaches its bounding sphere (and, for a spot,
// whose cone does); when more than
// kMaxLightsPerObject do, keeps the ones that light it most (intensity x falloff at the sphere).
#include <array>
#include <cstdint>
#include <span>

#include "engine/render/frame_data.h"

namespace lh {

inline constexpr int kMaxLightsPerObject = 8;

class LightCuller {
public:
    using Selection = std::array<std::uint16_t, kMaxLightsPerObject>;

    // Writes indices into `lights` to `out` (strongest first) and returns how many.
    // Lights that are off (intensity or colour 0, range <= 0) never count, nor lights in other
    // rooms than the object's (both `cells` and the light's known and apart): walls stop them.
    static int Select(std::span<const LightData> lights, glm::vec3 centre, float radius,
                      Selection& out, std::uint64_t cells = 0);

    // The falloff the lit shader applies at `distance` (1 at the light, 0 at and beyond range).
    static float Falloff(float distance, float range);
};

}  // namespace lh
