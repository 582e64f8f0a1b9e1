/*
 * Collects one sample a frame and formats the run as a single line. The timings are all kept,
 * because a percentile needs every sample, while draws, triangles and scale are only summed for
 * their means.
 */
#include "app/frame_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lh::app {

namespace {
// Nearest-rank percentile of an unsorted copy; 0 for no samples.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Ranks count from 1: with 10 samples, p 50 gives rank 5, index 4, and p 99 gives ceil(9.9) =
    // 10, the largest.
    const auto rank =
        static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}
}  // namespace

void FrameReport::Add(double cpuMs, double frameMs, int draws, int triangles, float scale) {
    cpu_.push_back(cpuMs);
    frame_.push_back(frameMs);
    draws_ += draws;
    triangles_ += triangles;
    scale_ += scale;
}

std::string FrameReport::Line() const {
    const double n = cpu_.empty() ? 1.0 : static_cast<double>(cpu_.size());
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        "frames %zu cpu_ms median %.2f p99 %.2f frame_ms median %.2f p99 %.2f draws %.0f tris %.0f "
        "scale %.2f",
        cpu_.size(), Percentile(cpu_, 50), Percentile(cpu_, 99), Percentile(frame_, 50),
        Percentile(frame_, 99), draws_ / n, triangles_ / n, cpu_.empty() ? 0.0 : scale_ / n);
    return buf;
}

}  // namespace lh::app
