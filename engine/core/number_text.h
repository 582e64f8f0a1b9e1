#pragma once
// Numbers read from outside text (command lines, QA scripts): the whole text must be one finite
// number, or there is no value.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace lh {

inline std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The same, for a value kept in single precision (poses, angles): it must also fit a float.
inline std::optional<float> ParseFloat(const std::string& text) {
    const auto v = ParseNumber(text);
    if (!v || !std::isfinite(static_cast<float>(*v))) return std::nullopt;
    return static_cast<float>(*v);
}

}  // namespace lh
