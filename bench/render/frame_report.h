#pragma once
// Command line and timing shared by the two whole-process render benchmarks:
//   --frames N --no-vsync --frame-report [--screenshot PATH] [--render-scale S] [--opening]
//   [--no-smoothing] [--no-ui]
// At exit, with --frame-report, prints one line:
//   frames N cpu_ms median M p99 P frame_ms median M p99 P
// cpu_ms is the time spent building and submitting a frame (up to the swap); frame_ms is the
// time from one presented frame to the next.
#include <chrono>
#include <string>
#include <vector>

namespace lh {

struct BenchOptions {
    int frames = 300;
    bool vsync = true;
    bool report = false;
    int warmupFrames = 10;      // not counted: shader compiles and first-touch allocations
    float renderScale = -1.0f;  // < 0: the renderer's default
    std::string screenshot;     // written after the last frame when set
    bool opening = false;       // bench_render_house: hold level one's opening view
    bool smoothing = true;      // the renderer's edge smoothing
    bool ui = true;             // bench_render_house: false draws the 3D pass alone
    bool ok = true;
    std::string error;
};

BenchOptions ParseBenchOptions(int argc, char** argv);

class FrameReport {
public:
    explicit FrameReport(int expectedFrames);
    void BeginFrame();
    void EndCpu();    // just before the swap
    void EndFrame();  // just after the swap
    // The summary line (empty before any frame).
    std::string Line() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_{}, lastPresent_{};
    bool havePresent_ = false;
    double cpuThisFrame_ = 0;
    std::vector<double> cpuMs_, frameMs_;
};

}  // namespace lh
