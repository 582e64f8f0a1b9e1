// promo_frames WEB_HOST DATA_DIR SECONDS: a start with the more-games catalogue manager against
// WEB_HOST, in real-time 60 Hz frames that hand over downloads and decoded pictures as the game's
// run loop does, for SECONDS. Prints the longest frame's work (what a player would see as a
// stop), whether every promoted picture got cached, and how many were.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/image/image_jobs.h"
#include "engine/net/http_client.h"
#include "engine/net/web_host.h"
#include "engine/os/data_dir.h"
#include "game/services/moregames/more_games_manager.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: promo_frames WEB_HOST DATA_DIR SECONDS\n");
        return 2;
    }
    std::string error;
    if (!lh::SetWebHost(argv[1], &error) || !lh::DataDir::Set(argv[2], &error)) {
        std::fprintf(stderr, "promo_frames: %s\n", error.c_str());
        return 2;
    }
    const double seconds = std::atof(argv[3]);
    lh::World world;
    world.RegisterScene(0, "Menu", [](lh::World& w) {
        w.CreateObject("MoreGamesServices")
            .AddComponentWith<lh::MoreGamesManager>([](lh::MoreGamesManager& m) { m.grabDataDirectly = true; });
    });
    world.LoadSceneNow("Menu");
    using Clock = std::chrono::steady_clock;
    constexpr double kFrame = 1.0 / 60.0;
    const auto start = Clock::now();
    double longestMs = 0;
    long frames = 0;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        const auto work = Clock::now();
        lh::HttpClient::Shared().Pump();
        lh::ImageJobs::Shared().Pump();
        world.Frame(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - work).count();
        // The first frame builds the scene; it is not a download's doing.
        if (frames++ > 0) longestMs = std::max(longestMs, ms);
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
    }
    const lh::MoreGamesManager* m = lh::MoreGamesManager::instance.get();
    std::printf("frames %ld longest_frame_ms %.1f ready %s cached %zu of %zu\n", frames, longestMs,
                m && m->HAS_GRABBED_DATA() ? "yes" : "no", m ? m->savedTextureCount() : 0,
                m ? m->PROMOTABLE_GAMESDATA().size() : 0);
    return 0;
}
