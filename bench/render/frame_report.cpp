/*
 * Turns command-line arguments into benchmark options and per-frame clock readings into one
 * summary line. Each frame needs BeginFrame, EndCpu and EndFrame in that order: EndCpu parks its
 * reading in a member, and EndFrame stores it together with the gap since the previous EndFrame.
 * Line sorts copies of both series, so reading the summary leaves the samples in their recorded
 * order.
 */
#include "bench/render/frame_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lh {
namespace {

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: adding 0.5 before truncating rounds to the closest index. With 300 samples, p
    // = 0.99 gives 296.01, so index 296; with 4 samples the median gives 1.5 and takes index 2,
    // the upper middle one.
    const std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

BenchOptions ParseBenchOptions(int argc, char** argv) {
    BenchOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // A value option given last fails this test and falls through to the final else, which
        // reports it as incomplete.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(a, "--frames") && hasValue) {
            o.frames = std::atoi(argv[++i]);
        } else if (!std::strcmp(a, "--no-vsync")) {
            o.vsync = false;
        } else if (!std::strcmp(a, "--frame-report")) {
            o.report = true;
        } else if (!std::strcmp(a, "--screenshot") && hasValue) {
            o.screenshot = argv[++i];
        } else if (!std::strcmp(a, "--no-smoothing")) {
            o.smoothing = false;
        } else if (!std::strcmp(a, "--no-ui")) {
            o.ui = false;
        } else if (!std::strcmp(a, "--opening")) {
            o.opening = true;
        } else if (!std::strcmp(a, "--render-scale") && hasValue) {
            o.renderScale = static_cast<float>(std::atof(argv[++i]));
        } else {
            o.ok = false;
            o.error = std::string("unknown or incomplete argument: ") + a;
            return o;
        }
    }
    // atoi returns 0 for text that is not a number, so "--frames abc" is refused here too.
    if (o.frames <= 0) {
        o.ok = false;
        o.error = "--frames needs a positive count";
    }
    return o;
}

FrameReport::FrameReport(int expectedFrames) {
    cpuMs_.reserve(static_cast<std::size_t>(std::max(expectedFrames, 0)));
    frameMs_.reserve(static_cast<std::size_t>(std::max(expectedFrames, 0)));
}

void FrameReport::BeginFrame() { frameStart_ = Clock::now(); }

void FrameReport::EndCpu() {
    cpuThisFrame_ = std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
}

void FrameReport::EndFrame() {
    const Clock::time_point now = Clock::now();
    // The first frame has no earlier present to measure from, so it stores neither value: N frames
    // give N - 1 samples, and both series keep the same length.
    if (havePresent_) {
        cpuMs_.push_back(cpuThisFrame_);
        frameMs_.push_back(std::chrono::duration<double, std::milli>(now - lastPresent_).count());
    }
    lastPresent_ = now;
    havePresent_ = true;
}

std::string FrameReport::Line() const {
    char line[256];
    std::snprintf(line, sizeof(line),
                  "frames %zu cpu_ms median %.2f p99 %.2f frame_ms median %.2f p99 %.2f",
                  frameMs_.size(), Percentile(cpuMs_, 0.5), Percentile(cpuMs_, 0.99),
                  Percentile(frameMs_, 0.5), Percentile(frameMs_, 0.99));
    return line;
}

}  // namespace lh
