// The renderer drawing the demo nursery at 1280x720: the figure to hold against the bare
// reference (bench_render_bare).
#include <SDL.h>

#include <cstdio>
#include <string>

#include "bench/render/frame_report.h"
#include "engine/core/log.h"
#include "bench/render/demo_room.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

namespace {
constexpr float kSimStepSeconds = 1.0f / 60.0f;  // fixed step so every run animates the same
}

// Exit code 2 means bad options and 1 means that the window, the renderer or the scene could not
// be set up.
int main(int argc, char** argv) {
    const lh::BenchOptions options = lh::ParseBenchOptions(argc, argv);
    if (!options.ok) {
        std::fprintf(stderr, "bench_render_demo: %s\n", options.error.c_str());
        return 2;
    }
    lh::GlWindow window;
    lh::GlWindowOptions wo;
    wo.title = "bench_render_demo";
    wo.vsync = options.vsync;
    // A fixed window size keeps the pixel count the same throughout the run.
    wo.resizable = false;
    std::string error;
    if (!window.Create(wo, &error)) {
        std::fprintf(stderr, "bench_render_demo: %s\n", error.c_str());
        return 1;
    }
    lh::Renderer renderer;
    if (!renderer.Init(window.window(), &error)) {
        std::fprintf(stderr, "bench_render_demo: renderer: %s\n", error.c_str());
        return 1;
    }
    // A scale of zero or less leaves the renderer's own setting in place.
    if (options.renderScale > 0.0f) renderer.SetRenderScale(options.renderScale);
    lh::DemoRoom scene;
    // Build creates meshes through the renderer, so it has to follow a successful Init.
    if (!scene.Build(renderer)) return 1;
    lh::FrameData frame;
    lh::FrameReport report(options.frames);
    int w = 0, h = 0;
    for (int i = 0; i < options.warmupFrames + options.frames; ++i) {
        SDL_Event e;
        // On quit the index jumps to the end, but the current frame still runs to its swap before
        // the loop stops. Since i + 1 is then past the total, `last` is false and no screenshot is
        // saved.
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) i = options.warmupFrames + options.frames;
        }
        if (i >= options.warmupFrames) report.BeginFrame();
        window.DrawableSize(&w, &h);
        scene.Tick(kSimStepSeconds);
        scene.Fill(renderer, frame, {w, h});
        renderer.Render(frame);
        const bool last = i + 1 == options.warmupFrames + options.frames;
        // The image is taken before the swap, while the finished frame is still in the back
        // buffer.
        if (last && !options.screenshot.empty()) renderer.SaveScreenshot(options.screenshot);
        if (i >= options.warmupFrames) report.EndCpu();
        window.Swap();
        if (i >= options.warmupFrames) report.EndFrame();
    }
    // These figures go to stderr so that stdout carries just the report line.
    const lh::RenderStats& s = renderer.stats();
    std::fprintf(stderr,
                 "draw calls %d, programs %d, meshes %d, materials %d, lights sent %d, "
                 "particles %d, ui %d, scale %.2f\n",
                 s.drawCalls, s.programBinds, s.meshBinds, s.materialChanges, s.litLightsTotal,
                 s.particles, s.uiQuads, renderer.renderScale());
    if (options.report) std::printf("%s\n", report.Line().c_str());
    // The renderer shuts down here, while the window declared before it still exists.
    renderer.Shutdown();
    return 0;
}
