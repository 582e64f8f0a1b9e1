#pragma once
// Per-frame timings for --frame-report: cpu = the frame's own work (events, game frame,
// building and submitting the draw), frame = wall time from one frame's start to the next;
// and the renderer's work: draws and triangles submitted, the 3D pass's render scale.
#include <string>
#include <vector>

namespace lh::app {

class FrameReport {
public:
    void Add(double cpuMs, double frameMs, int draws = 0, int triangles = 0, float scale = 1.0f);
    // "frames N cpu_ms median M p99 P frame_ms median M p99 P draws D tris T scale S", with
    // D, T and S the means per frame.
    std::string Line() const;

private:
    std::vector<double> cpu_, frame_;
    double draws_ = 0, triangles_ = 0, scale_ = 0;
};

}  // namespace lh::app
