#include "app/app_runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "app/autoplay/autoplay_bot.h"
#include "app/frame_loop.h"
#include "app/frame_report.h"
#include "app/input_script.h"
#include "app/platform_qa.h"
#include "app/showcase_scene.h"
#include "app/touch_qa.h"
#include "app/windowed_frontend.h"
#include "engine/ads/ads_package.h"
#include "engine/audio/audio.h"
#include "engine/context/app_context.h"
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
#include "game/screens/scene_qa.h"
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

// One run of the game: set up by Start, one frame a Frame() until it says the run ends, torn
// down by Finish. It lives on the heap so the frame loop can run it from the platform's frame
// callback (the browser) as well as from a loop (desktops).
class Session {
public:
    explicit Session(const Options& options)
        : options_(options), router_(world_), fingers_(router_) {}

    // Everything before the first frame; an exit code when the run cannot start, else nothing.
    std::optional<int> Start();
    // One frame, drawn unless `draw` is false (the browser's batched fixed-step frames); false
    // when the run has ended.
    bool Frame(bool draw);
    // After the last frame; the run's exit code.
    int Finish();
    // The page was hidden or shown again (the browser): the same path as a window's focus.
    void PageVisible(bool visible);

private:
    const Options options_;
    // The run's settings, input and platform stand-ins; made in Start once the data folder is
    // known, and declared before the world so the world goes first.
    std::unique_ptr<AppContext> context_;
    World world_;
    // Fingers reach the widgets through one router, real ones (windowed) and scripted ones.
    TouchRouter router_;
    VirtualFingers fingers_;
    std::unique_ptr<WindowedFrontend> window_;
    // Headless runs have no window, but the script's keys and focus events still go through
    // SDL bindings of their own.
    SdlInput headlessInput_;
    int soundOnFocus_ = 0;
    int settingsLoaded_ = 0;
    std::string pendingShot_;
    std::vector<std::string> pendingVisible_;
    InputScript script_;
    std::unique_ptr<autoplay::AutoplayBot> bot_;
    int exitCode_ = 0;
    FrameReport report_;
    double last_ = 0;
    double previousStart_ = -1;
};

std::optional<int> Session::Start() {
    const Options& options = options_;
    if (options.seed) Random::Seed(*options.seed);

    std::string error;
    if (!options.trace.empty() && !Trace::Open(options.trace, &error)) return UsageError(error);

    const std::string dataDir = options.dataDir.empty() ? DataDir::Default() : options.dataDir;
    if (!DataDir::Set(dataDir, &error)) {
        std::fprintf(stderr, "lullaby: %s\n", error.c_str());
        return 1;
    }
    AppContextOptions context;
    context.settingsPath = DataDir::File("settings.db");
    context_ = std::make_unique<AppContext>(context);
    if (!options.webHost.empty() && !SetWebHost(options.webHost, &error)) return UsageError(error);
    GameSounds::Install();
    Audio::Options audio;
    audio.headless = options.headless;
    audio.wavOut = options.audioOut;
    Audio::Init(audio);
    // Scripted runs that do not test the ads close test ads and the review card by themselves.
    AdsPackage::Instance().SetAutoClose(options.autocloseOverlays);
    ReviewService::Instance().SetAutoClose(options.autocloseOverlays);

    if (!options.headless) {
        window_ = std::make_unique<WindowedFrontend>(world_, router_);
        if (!window_->Open(options, &error)) {
            std::fprintf(stderr, "lullaby: cannot open the window: %s (try --headless)\n",
                         error.c_str());
            return 1;
        }
        GameSettings::SetDisplayHooks(
            {[w = window_.get()](float scale) { w->SetRenderScale(scale); },
             [w = window_.get()](bool on) { w->SetFullscreen(on); }});
    }
    GameSettings::Load();
    // A store that could only be read after start (another program held it) brings its values.
    settingsLoaded_ = Settings::AddListener([](SettingsEvent e) {
        if (e == SettingsEvent::Loaded) GameSettings::Load();
    });
    // --fullscreen wins over the stored setting for this run.
    if (window_ && options.fullscreen) window_->SetFullscreen(true);
    if (options.fast) world_.SetRealtimeSource([this] { return world_.runClock(); });
    RegisterMainMenuScene(world_);
    RegisterLevelScenes(world_);
    RegisterShowcaseScene(world_);
    RegisterPlayerQaCommands();
    RegisterSceneQaCommands();
    RegisterTouchQaCommands(fingers_);
    headlessInput_.onFocusLost = [] { AppEvents::RaiseFocusLost(); };
    headlessInput_.onFocusGained = [] { AppEvents::RaiseFocusGained(); };
    RegisterPlatformQaCommands(window_ ? window_->input() : headlessInput_);
    // In the background nothing is heard, on the menu as in a level.
    soundOnFocus_ = AppEvents::AddListener([] { Audio::Pause(kFocusPause); },
                                           [] { Audio::Resume(kFocusPause); });
    // "screenshot FILE": saves the next drawn frame (windowed runs only).
    QaCommands::Register(
        "screenshot",
        {[](const std::vector<std::string>& args) -> std::optional<std::string> {
             if (args.size() != 1) return "screenshot needs one FILE";
             return std::nullopt;
         },
         [this](const std::vector<std::string>& args) { pendingShot_ = args[0]; },
         "screenshot FILE"});

    // "visible OBJECT": traces how much of the next drawn frame the object takes.
    QaCommands::Register("visible",
                         {[](const std::vector<std::string>& args) -> std::optional<std::string> {
                              if (args.size() != 1) return "visible needs one OBJECT";
                              return std::nullopt;
                          },
                          [this](const std::vector<std::string>& args) {
                              pendingVisible_.push_back(args[0]);
                          },
                          "visible OBJECT"});

    if (!options.inputScript.empty() && !script_.Load(options.inputScript, world_, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    const std::string first = options.scene.empty() ? "0" : options.scene;
    const SceneInfo* start = world_.FindScene(first);
    if (!start) return UsageError("--scene: '" + first + "' is not in the build");
    // Any scene starts as a player arriving from the first one would: its service singletons
    // are created and registered before the chosen scene is built.
    if (start->buildIndex != 0 && world_.SceneAt(0)) world_.LoadSceneNow("0");
    world_.LoadSceneNow(first);

    if (options.autoplay)
        bot_ = std::make_unique<autoplay::AutoplayBot>(world_, router_, options.loops);
    last_ = Now();
    return std::nullopt;
}

bool Session::Frame(bool draw) {
    const Options& options = options_;
    // Where the frame cannot wait for HTTP (the browser delivers replies between frames), a
    // fixed-step run runs the frame later instead, once every request in flight is answered.
    if (options.fast && !FrameLoopCanWait() && !HttpClient::Shared().WaitUntilIdle()) return true;
    double dt = kFastFrameSeconds;
    if (!options.fast) {
        if (options.headless) {
            // Headless real time: pace frames like a display would.
            const double wait = kHeadlessFrameSeconds - (Now() - last_);
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        const double now = Now();
        dt = std::min(now - last_, kMaxFrameSeconds);
        last_ = now;
    }
    const double workStart = Now();
    const double frameMs = previousStart_ < 0 ? 0 : (workStart - previousStart_) * 1000.0;
    previousStart_ = workStart;
    if (window_) {
        window_->PumpEvents();
        if (window_->quitRequested()) return false;
    }
    // Lines applied before the frame are stamped with the frame and run clock they belong
    // to, and with the game time reached so far: whether this frame advances game time is
    // only known once they have run (one may pause the level), so game time never goes back.
    Trace::SetClock({world_.runClock() + dt, world_.time(), world_.frameCount() + 1});
    script_.ApplyDue(world_, world_.runClock() + dt);
    if (bot_) bot_->BeforeFrame();
    if (window_) fingers_.SetScreen(window_->drawableSize());
    fingers_.Step(dt);
    router_.EndEvents(static_cast<float>(dt));
    if (window_)
        window_->EndEvents(static_cast<float>(dt));
    else
        headlessInput_.EndEvents(static_cast<float>(dt));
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
    world_.Frame(dt);
    // Sounds play on in real time while the game is paused.
    Audio::Tick(dt);
    if (window_ && draw) window_->Draw();
    // A frame that is not drawn leaves what needs a drawn frame to the next one that is.
    for (const std::string& name : pendingVisible_) {
        if (!window_)
            Log::Line("visible " + name + ": needs a window; nothing measured in a headless run");
        else if (draw)
            window_->TraceVisible(name);
    }
    if (!window_ || draw) pendingVisible_.clear();
    if (!pendingShot_.empty() && (!window_ || draw)) {
        if (!window_)
            Log::Line("screenshot " + pendingShot_ +
                      ": needs a window; none written in a headless run");
        else if (window_->SaveScreenshot(pendingShot_))
            Log::Line("Screenshot saved to: " + pendingShot_);
        pendingShot_.clear();
    }
    // The first frame has no frame before it to measure against.
    if (options.frameReport && frameMs > 0) {
        const RenderStats stats = window_ ? window_->renderStats() : RenderStats{};
        report_.Add((Now() - workStart) * 1000.0, frameMs, stats.drawCalls, stats.triangles,
                    window_ ? window_->renderScale() : 0.0f);
    }
    if (window_ && draw) window_->Present();
    if (auto q = world_.quitCode()) {
        exitCode_ = *q;
        return false;
    }
    if (options.quitAfter && world_.runClock() + 1e-9 >= *options.quitAfter) return false;
    if (options.frames && world_.frameCount() >= *options.frames) return false;
    return true;
}

void Session::PageVisible(bool visible) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = visible ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    (window_ ? window_->input() : headlessInput_).Handle(e);
}

int Session::Finish() {
    const Options& options = options_;
    if (window_ && !options.screenshot.empty()) {
        if (window_->SaveScreenshot(options.screenshot))
            Log::Line("Screenshot saved to: " + options.screenshot);
        else if (exitCode_ == 0)
            exitCode_ = 1;
    } else if (!options.screenshot.empty()) {
        Log::Line("--screenshot needs a window; none written in a headless run");
    }
    GameSettings::SetDisplayHooks({});
    window_.reset();
    if (options.frameReport) std::printf("%s\n", report_.Line().c_str());
    // What is still queued is stored now (or said to be lost), before the run's last line.
    Settings::RemoveListener(settingsLoaded_);
    Settings::Close();
    Trace::Emit("quit", {{"code", exitCode_}, {"frames", world_.frameCount()}});
    AppEvents::RemoveListener(soundOnFocus_);
    Trace::Close();
    Audio::Shutdown();
    return exitCode_;
}

}  // namespace

int Run(const Options& options) {
    auto session = std::make_shared<Session>(options);
    if (const std::optional<int> failed = session->Start()) return *failed;
    FrameLoop loop;
    loop.frame = [session](bool draw) { return session->Frame(draw); };
    loop.finish = [session]() mutable {
        const int code = session->Finish();
        session.reset();
        return code;
    };
    loop.pageVisible = [session](bool visible) { session->PageVisible(visible); };
    loop.batchFrames = options.fast;
    return RunFrameLoop(std::move(loop));
}

}  // namespace lh::app
