// The renderer on the real scene: level one's house with its UI, the game running as it does
// in a level (past its intro card), while the view flies a fixed path through every room (hall, kitchen, living
// room, changing room, stair hall, up the stairs, landing, nursery) with the doors open. Prints
// the frame report, so renderer changes can be held against bench_render_bare on what the
// player sees. With --opening the view holds still where level one starts: the player's own view
// from the spawn point, the intro card up and the doors as the level leaves them.
//   bench_render_house --frames N --no-vsync --frame-report [--render-scale S] [--screenshot P]
//                      [--opening] [--no-ui]
// --no-ui leaves the UI out (with --render-scale 1 --no-smoothing the frame is then the 3D pass
// alone, drawn straight on the window: its fragment count over the window's pixels is the colour
// pass's overdraw).
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/render/frame_report.h"
#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/net/web_host.h"
#include "engine/os/data_dir.h"
#include "engine/render/gl_window.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/storage/settings.h"
#include "engine/ui/ui_renderer.h"
#include "game/household/door_handler.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_menu_scene.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;  // fixed step: every run animates the same
// Nothing answers here, so the services' downloads fail at once and stay quiet.
constexpr const char* kNoWebHost = "http://127.0.0.1:9/";

// The path, eye positions in world metres with the view's yaw and pitch (degrees). The view
// takes kFramesPerLeg frames from one key to the next and starts over after the last, so frame
// N is the same view in every run (and a --screenshot after N frames shows it).
struct Key {
    lh::Vec3 eye;
    float yaw, pitch;
};
constexpr float kGround = 1.55f;  // eye height over the ground floor
constexpr float kUpper = 4.05f;   // over the upper floor
const Key kPath[] = {
    {{2.0f, kGround, 9.6f}, 180, 5},      // the hall, by the front door
    {{1.85f, kGround, 5.6f}, 180, 5},     // at the kitchen door
    {{1.85f, kGround, 3.0f}, 160, 10},    // into the kitchen
    {{2.2f, kGround, 0.8f}, 100, 15},     // by the high chair
    {{1.85f, kGround, 3.0f}, 0, 0},       // back toward the hall
    {{1.85f, kGround, 5.9f}, 270, 0},     // the hall, facing the living room
    {{-1.5f, kGround, 5.9f}, 250, 5},     // the living room
    {{-1.6f, kGround, 2.0f}, 200, 10},    // toward the TV
    {{-2.6f, kGround, -0.5f}, 270, 5},    // at the changing room door
    {{-4.8f, kGround, 0.3f}, 300, 15},    // the changing room
    {{-2.6f, kGround, -0.5f}, 20, 0},     // back out
    {{-1.6f, kGround, 5.4f}, 270, 0},     // the living room, facing the stair hall
    {{-4.4f, kGround, 6.2f}, 300, -5},    // the stair hall
    {{-5.77f, kGround, 7.4f}, 180, -15},  // the foot of the stairs
    {{-5.77f, kUpper, 3.0f}, 180, 5},     // the top of the stairs
    {{-4.75f, kUpper, 2.9f}, 180, 10},    // the landing, at the nursery door
    {{-4.75f, kUpper, 0.6f}, 200, 20},    // the nursery, the cot
    {{-4.2f, kUpper, 1.8f}, 20, 0},       // turning back to the door
};
constexpr int kKeys = static_cast<int>(sizeof(kPath) / sizeof(kPath[0]));
constexpr int kFramesPerLeg = 36;

Key At(int frame) {
    const int leg = (frame / kFramesPerLeg) % (kKeys - 1);
    const int i = leg;
    const float f = static_cast<float>(frame % kFramesPerLeg) / kFramesPerLeg;
    const Key& a = kPath[i];
    const Key& b = kPath[i + 1];
    float dy = std::fmod(b.yaw - a.yaw + 540.0f, 360.0f) - 180.0f;  // the shortest turn
    return {a.eye + (b.eye - a.eye) * f, a.yaw + dy * f, a.pitch + (b.pitch - a.pitch) * f};
}

}  // namespace

int main(int argc, char** argv) {
    const lh::BenchOptions options = lh::ParseBenchOptions(argc, argv);
    if (!options.ok) {
        std::fprintf(stderr, "bench_render_house: %s\n", options.error.c_str());
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dataDir =
        fs::temp_directory_path() / ("lh_bench_house_" + std::to_string(::getpid()));
    std::string error;
    if (!lh::DataDir::Set(dataDir.string(), &error)) {
        std::fprintf(stderr, "bench_render_house: %s\n", error.c_str());
        return 1;
    }
    lh::Settings::Open(lh::DataDir::File("settings.db"));
    lh::SetWebHost(kNoWebHost);
    lh::Audio::Init(true);

    lh::GlWindow window;
    lh::GlWindowOptions wo;
    wo.title = "bench_render_house";
    wo.vsync = options.vsync;
    wo.resizable = false;
    if (!window.Create(wo, &error)) {
        std::fprintf(stderr, "bench_render_house: %s\n", error.c_str());
        return 1;
    }
    lh::Renderer renderer;
    if (!renderer.Init(window.window(), &error)) {
        std::fprintf(stderr, "bench_render_house: renderer: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    {
        lh::World world;
        lh::RenderSystem& rs = world.GetOrAddSystem<lh::RenderSystem>();
        rs.SetRenderer(&renderer);
        if (options.renderScale > 0.0f) rs.SetRenderScale(options.renderScale);
        renderer.SetEdgeSmoothing(options.smoothing);
        lh::RegisterMainMenuScene(world);
        lh::RegisterLevelScenes(world);
        world.LoadSceneNow("0");
        world.LoadSceneNow(lh::kLevelOneName);
        world.Frame(kFrameSeconds);  // Starts run
        // The flight: the level as it is once the intro card has been read, through every
        // doorway.
        if (!options.opening) {
            if (lh::GameObject* intro = world.Find("IntroPanel")) intro->SetActive(false);
            for (const auto& o : world.objects())
                if (auto* door = o->GetComponent<lh::DoorHandler>()) door->OpenTheDoor();
        }
        lh::GameObject* view = world.FindWithTag("MainCamera");
        if (!view) {
            std::fprintf(stderr, "bench_render_house: level one has no view\n");
            status = 1;
        }
        lh::UiRenderer ui;
        lh::FrameData frame;
        lh::FrameReport report(options.frames);
        long draws = 0, triangles = 0;
        const int total = options.warmupFrames + options.frames;
        for (int i = 0; view && i < total; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            const bool counted = i >= options.warmupFrames;
            if (counted) report.BeginFrame();
            world.Frame(kFrameSeconds);
            if (!options.opening) {
                const Key k = At(counted ? i - options.warmupFrames + 1 : 0);
                view->SetPosition(k.eye);
                view->SetRotation(lh::QuatFromEuler({k.pitch, k.yaw, 0}));
            }
            int w = 0, h = 0;
            window.DrawableSize(&w, &h);
            rs.BuildFrame(world, frame, w, h);
            frame.ui.clear();
            if (options.ui) ui.AppendWorld(renderer, world, {w, h}, frame);
            renderer.Render(frame);
            if (i + 1 == total && !options.screenshot.empty())
                renderer.SaveScreenshot(options.screenshot);
            if (counted) {
                report.EndCpu();
                draws += renderer.stats().drawCalls;
                triangles += renderer.stats().triangles;
            }
            window.Swap();
            if (counted) report.EndFrame();
        }
        if (options.report && view)
            std::printf("%s draws %.0f tris %.0f scale %.2f\n", report.Line().c_str(),
                        double(draws) / options.frames, double(triangles) / options.frames,
                        renderer.renderScale());
        rs.SetRenderer(nullptr);
        ui.Clear();
    }
    renderer.Shutdown();
    lh::Audio::Shutdown();
    lh::Settings::Close();
    fs::remove_all(dataDir);
    return status;
}
