#include "app/app_runner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/autoplay/autoplay_bot.h"
#include "app/frame_report.h"
#include "app/input_script.h"
#include "app/platform_qa.h"
#include "app/showcase_scene.h"
#include "app/touch_qa.h"
#include "app/windowed_frontend.h"
#include "engine/ads/ads_package.h"
#include "engine/audio/audio.h"
#include "engine/core/app_events.h"
#include "engine/core/log.h"
#include "engine/core/qa_commands.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/image/image_jobs.h"
#include "engine/input/sdl_input.h"
#include "engine/net/http_client.h"
#include "engine/net/web_host.h"
#include "engine/os/data_dir.h"
#include "engine/storage/settings.h"
#include "engine/store/review_service.h"
#include "engine/ui/touch_router.h"
#include "engine/ui/virtual_fingers.h"
#include "game/player/player_qa.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/scene_qa.h"
#include "game/settings/game_settings.h"
#include "game/sounds/game_sounds.h"

namespace lh::app {

namespace {
constexpr double kFastFrameSeconds = 1.0 / 60.0;
// Real frames longer than this (a debugger stop, a suspended laptop) count as this long.
constexpr double kMaxFrameSeconds = 0.25;
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr const char* kFocusPause = "focus";  // the app's holder name for pausing sound

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int UsageError(const std::string& what) {
    std::fprintf(stderr, "lullaby: %s (see --help)\n", what.c_str());
    return 2;
}
}  // namespace

int Run(const Options& options) {
    if (options.seed) Random::Seed(*options.seed);

    std::string error;
    if (!options.trace.empty() && !Trace::Open(options.trace, &error)) return UsageError(error);

    const std::string dataDir = options.dataDir.empty() ? DataDir::Default() : options.dataDir;
    if (!DataDir::Set(dataDir, &error)) {
        std::fprintf(stderr, "lullaby: %s\n", error.c_str());
        return 1;
    }
    Settings::Open(DataDir::File("settings.db"));
    if (!options.webHost.empty() && !SetWebHost(options.webHost, &error)) return UsageError(error);
    GameSounds::Install();
    Audio::Options audio;
    audio.headless = options.headless;
    audio.wavOut = options.audioOut;
    Audio::Init(audio);
    // Scripted runs that do not test the ads close test ads and the review card by themselves.
    AdsPackage::Instance().SetAutoClose(options.autocloseOverlays);
    ReviewService::Instance().SetAutoClose(options.autocloseOverlays);

    World world;
    // Fingers reach the widgets through one router, real ones (windowed) and scripted ones.
    TouchRouter router(world);
    VirtualFingers fingers(router);
    std::unique_ptr<WindowedFrontend> window;
    if (!options.headless) {
        window = std::make_unique<WindowedFrontend>(world, router);
        if (!window->Open(options, &error)) {
            std::fprintf(stderr, "lullaby: cannot open the window: %s (try --headless)\n",
                         error.c_str());
            return 1;
        }
        GameSettings::SetDisplayHooks(
            {[w = window.get()](float scale) { w->SetRenderScale(scale); },
             [w = window.get()](bool on) { w->SetFullscreen(on); }});
    }
    GameSettings::Load();
    // A store that could only be read after start (another program held it) brings its values.
    const int settingsLoaded = Settings::AddListener([](SettingsEvent e) {
        if (e == SettingsEvent::Loaded) GameSettings::Load();
    });
    // --fullscreen wins over the stored setting for this run.
    if (window && options.fullscreen) window->SetFullscreen(true);
    if (options.fast) world.SetRealtimeSource([&world] { return world.runClock(); });
    RegisterMainMenuScene(world);
    RegisterLevelScenes(world);
    RegisterShowcaseScene(world);
    RegisterPlayerQaCommands();
    RegisterSceneQaCommands();
    RegisterTouchQaCommands(fingers);
    // Headless runs have no window, but the script's keys and focus events still go through
    // SDL bindings of their own.
    SdlInput headlessInput;
    headlessInput.onFocusLost = [] { AppEvents::RaiseFocusLost(); };
    headlessInput.onFocusGained = [] { AppEvents::RaiseFocusGained(); };
    RegisterPlatformQaCommands(window ? window->input() : headlessInput);
    // In the background nothing is heard, on the menu as in a level.
    const int soundOnFocus = AppEvents::AddListener([] { Audio::Pause(kFocusPause); },
                                                    [] { Audio::Resume(kFocusPause); });
    // "screenshot FILE": saves the next drawn frame (windowed runs only).
    std::string pendingShot;
    QaCommands::Register(
        "screenshot",
        {[](const std::vector<std::string>& args) -> std::optional<std::string> {
             if (args.size() != 1) return "screenshot needs one FILE";
             return std::nullopt;
         },
         [&pendingShot](const std::vector<std::string>& args) { pendingShot = args[0]; },
         "screenshot FILE"});

    // "visible OBJECT": traces how much of the next drawn frame the object takes.
    std::vector<std::string> pendingVisible;
    QaCommands::Register("visible",
                         {[](const std::vector<std::string>& args) -> std::optional<std::string> {
                              if (args.size() != 1) return "visible needs one OBJECT";
                              return std::nullopt;
                          },
                          [&pendingVisible](const std::vector<std::string>& args) {
                              pendingVisible.push_back(args[0]);
                          },
                          "visible OBJECT"});

    InputScript script;
    if (!options.inputScript.empty() && !script.Load(options.inputScript, world, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    const std::string first = options.scene.empty() ? "0" : options.scene;
    const SceneInfo* start = world.FindScene(first);
    if (!start) return UsageError("--scene: '" + first + "' is not in the build");
    // Any scene starts as a player arriving from the first one would: its service singletons
    // are created and registered before the chosen scene is built.
    if (start->buildIndex != 0 && world.SceneAt(0)) world.LoadSceneNow("0");
    world.LoadSceneNow(first);

    std::unique_ptr<autoplay::AutoplayBot> bot;
    if (options.autoplay)
        bot = std::make_unique<autoplay::AutoplayBot>(world, router, options.loops);

    int exitCode = 0;
    FrameReport report;
    double last = Now();
    double previousStart = -1;
    for (;;) {
        double dt = kFastFrameSeconds;
        if (!options.fast) {
            if (options.headless) {
                // Headless real time: pace frames like a display would.
                const double wait = kHeadlessFrameSeconds - (Now() - last);
                if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
            const double now = Now();
            dt = std::min(now - last, kMaxFrameSeconds);
            last = now;
        }
        const double workStart = Now();
        const double frameMs = previousStart < 0 ? 0 : (workStart - previousStart) * 1000.0;
        previousStart = workStart;
        if (window) {
            window->PumpEvents();
            if (window->quitRequested()) break;
        }
        // Lines applied before the frame are stamped with the frame and run clock they belong
        // to, and with the game time reached so far: whether this frame advances game time is
        // only known once they have run (one may pause the level), so game time never goes back.
        Trace::SetClock({world.runClock() + dt, world.time(), world.frameCount() + 1});
        script.ApplyDue(world, world.runClock() + dt);
        if (bot) bot->BeforeFrame();
        if (window) fingers.SetScreen(window->drawableSize());
        fingers.Step(dt);
        router.EndEvents(static_cast<float>(dt));
        if (window)
            window->EndEvents(static_cast<float>(dt));
        else
            headlessInput.EndEvents(static_cast<float>(dt));
        // Downloads finished since the last frame resume their routines in this one. A fixed-step
        // run waits for every request in flight first, so a reply lands at the same frame on any
        // machine and the same run gives the same trace.
        if (options.fast) HttpClient::Shared().WaitUntilIdle();
        HttpClient::Shared().Pump();
        // Promo pictures decoded (and cached) off the frame resume their routines likewise.
        if (options.fast) ImageJobs::Shared().WaitUntilIdle();
        ImageJobs::Shared().Pump();
        // What the settings writer did since the last frame (and, with no threads, its work).
        Settings::Pump();
        world.Frame(dt);
        // Sounds play on in real time while the game is paused.
        Audio::Tick(dt);
        if (window) window->Draw();
        for (const std::string& name : pendingVisible) {
            if (window)
                window->TraceVisible(name);
            else
                Log::Line("visible " + name +
                          ": needs a window; nothing measured in a headless run");
        }
        pendingVisible.clear();
        if (!pendingShot.empty()) {
            if (!window)
                Log::Line("screenshot " + pendingShot +
                          ": needs a window; none written in a headless run");
            else if (window->SaveScreenshot(pendingShot))
                Log::Line("Screenshot saved to: " + pendingShot);
            pendingShot.clear();
        }
        // The first frame has no frame before it to measure against.
        if (options.frameReport && frameMs > 0) {
            const RenderStats stats = window ? window->renderStats() : RenderStats{};
            report.Add((Now() - workStart) * 1000.0, frameMs, stats.drawCalls, stats.triangles,
                       window ? window->renderScale() : 0.0f);
        }
        if (window) window->Present();
        if (auto q = world.quitCode()) {
            exitCode = *q;
            break;
        }
        if (options.quitAfter && world.runClock() + 1e-9 >= *options.quitAfter) break;
        if (options.frames && world.frameCount() >= *options.frames) break;
    }
    if (window && !options.screenshot.empty()) {
        if (window->SaveScreenshot(options.screenshot))
            Log::Line("Screenshot saved to: " + options.screenshot);
        else if (exitCode == 0)
            exitCode = 1;
    } else if (!options.screenshot.empty()) {
        Log::Line("--screenshot needs a window; none written in a headless run");
    }
    GameSettings::SetDisplayHooks({});
    window.reset();
    if (options.frameReport) std::printf("%s\n", report.Line().c_str());
    // What is still queued is stored now (or said to be lost), before the run's last line.
    Settings::RemoveListener(settingsLoaded);
    Settings::Close();
    Trace::Emit("quit", {{"code", exitCode}, {"frames", world.frameCount()}});
    AppEvents::RemoveListener(soundOnFocus);
    Trace::Close();
    Audio::Shutdown();
    return exitCode;
}

}  // namespace lh::app
