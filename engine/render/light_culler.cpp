#include "engine/render/light_culler.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace lh {

float LightCuller::Falloff(float distance, float range) {
    if (range <= 0.0f || distance >= range) return 0.0f;
    // Windowed inverse square: smooth to exactly zero at the range, ~1/d^2 near the lamp.
    const float ratio = distance / range;
    const float window = std::clamp(1.0f - ratio * ratio * ratio * ratio, 0.0f, 1.0f);
    return window * window / (1.0f + distance * distance);
}

int LightCuller::Select(std::span<const LightData> lights, glm::vec3 centre, float radius,
                        Selection& out, std::uint64_t cells) {
    std::array<float, kMaxLightsPerObject> scores{};
    int count = 0;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const LightData& l = lights[i];
        const float strength = l.intensity * std::max({l.colour.r, l.colour.g, l.colour.b});
        if (strength <= 0.0f || l.range <= 0.0f) continue;
        if (cells && l.cells && (cells & l.cells) == 0) continue;
        const glm::vec3 toObject = centre - l.position;
        const float distance = glm::length(toObject);
        const float gap = std::max(distance - radius, 0.0f);
        if (gap >= l.range) continue;
        if (l.type == LightType::kSpot && distance > radius && glm::length(l.direction) > 0.0f) {
            // Outside the cone when the angle to the sphere, less the sphere's own angular
            // radius, exceeds the half angle.
            const float toAxis = std::acos(std::clamp(
                glm::dot(toObject / distance, glm::normalize(l.direction)), -1.0f, 1.0f));
            const float halfCone = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
            if (toAxis - std::asin(std::min(radius / distance, 1.0f)) > halfCone) continue;
        }
        const float score = strength * Falloff(gap, l.range) + 1e-6f;  // in range: never 0
        // Insertion into a short sorted list; the weakest drops off the end.
        int at = count;
        while (at > 0 && scores[at - 1] < score) --at;
        if (at >= kMaxLightsPerObject) continue;
        const int last = std::min(count, kMaxLightsPerObject - 1);
        for (int k = last; k > at; --k) {
            scores[k] = scores[k - 1];
            out[k] = out[k - 1];
        }
        scores[at] = score;
        out[at] = static_cast<std::uint16_t>(i);
        count = std::min(count + 1, kMaxLightsPerObject);
    }
    return count;
}

}  // namespace lh
