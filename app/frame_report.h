#pragma once
// Per-frame timings for --frame-report: cpu = the frame's own work (events, game frame,
// building and submitting the draw), frame = wall time from one frame's start to the next.
#include <string>
#include <vector>

namespace lh::app {

class FrameReport {
public:
    void Add(double cpuMs, double frameMs);
    // "frames N cpu_ms median M p99 P frame_ms median M p99 P"
    std::string Line() const;

private:
    std::vector<double> cpu_, frame_;
};

}  // namespace lh::app
