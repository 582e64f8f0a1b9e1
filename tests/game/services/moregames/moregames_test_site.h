#pragma once
// A loopback web host for the more-games tests: the flag file, the catalogue and promo images,
// each answer settable per test, and a fresh data folder. Start() makes one "app start": a world
// whose first scene carries the catalogue manager (and whatever else the test adds), run with the
// network's completions handed back between frames.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/context/app_context.h"
#include "engine/image/image_codec.h"
#include "engine/image/image_jobs.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/net/web_host.h"
#include "engine/os/data_dir.h"
#include "game/services/moregames/more_games_manager.h"
#include "tests/engine/net/loopback_server.h"

namespace lh::test {

// A solid picture of the given size, as PNG bytes.
inline std::string PngOf(int width, int height, std::uint8_t shade) {
    DecodedImage img;
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<size_t>(width * height * 4), shade);
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(ImageCodec::EncodePng(img, png, nullptr));
    return {png.begin(), png.end()};
}

// The size of the picture in a file, or 0x0 when it holds no image.
inline std::pair<int, int> PictureSize(const std::filesystem::path& file) {
    std::vector<unsigned char> bytes;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
    }
    auto img = ImageCodec::Decode(bytes, nullptr);
    return img ? std::pair{img->width, img->height} : std::pair{0, 0};
}

struct Reply {
    int status = 200;
    std::string body;
};

class MoreGamesSite : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server();
        s.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Reply r;
            {
                std::lock_guard lock(mutex);
                ++hits[req.path];
                auto it = replies.find(req.path);
                if (it == replies.end())
                    r.status = 404;
                else
                    r = it->second;
                if (req.path == stallPath) r.status = -1;
            }
            // Image downloads take a moment, so the test sees how many run at once.
            const bool image = req.path.rfind("/img/", 0) == 0;
            if (image) {
                const int now = ++imagesAtOnce;
                for (int most = mostImagesAtOnce; now > most;)
                    if (mostImagesAtOnce.compare_exchange_weak(most, now)) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                --imagesAtOnce;
            }
            if (r.status == -1) {
                server.Stall();
                std::lock_guard lock(mutex);
                r = replies[req.path];
            }
            res.status = r.status;
            res.set_content(r.body, "application/octet-stream");
        });
        server.Start();
        ASSERT_TRUE(SetWebHost(server.Url("/")));
        dataDir = std::filesystem::temp_directory_path() /
                  ("lh-moregames-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(DataDir::Set((dataDir / "data").string(), nullptr));
        Reachability::Force(true);
    }
    void TearDown() override {
        server.Release();
        world.reset();
        std::filesystem::remove_all(dataDir);
    }

    void Serve(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex);
        replies[path] = std::move(reply);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex);
        return hits[path];
    }
    void ServeFlag(Reply r) {
        Serve(std::string("/games-texts-data/") + MoreGamesManager::kFlagFile, std::move(r));
    }
    void ServeCatalogue(Reply r) {
        Serve(std::string("/") + MoreGamesManager::kCataloguePath, std::move(r));
    }
    int CatalogueHits() { return Hits(std::string("/") + MoreGamesManager::kCataloguePath); }
    std::string ImageUrl(const std::string& name) const { return server.Url("/img/" + name); }
    std::filesystem::path Cached(const std::string& name) const { return dataDir / "data" / name; }

    // One app start: the manager on its own object, plus what `more` adds to the first scene.
    MoreGamesManager& Start(bool grabDataDirectly = false, std::function<void(World&)> more = {}) {
        world.reset();
        world = std::make_unique<World>();
        world->RegisterScene(0, "Menu", [this, grabDataDirectly, more](World& w) {
            w.CreateObject("MoreGamesServices")
                .AddComponentWith<MoreGamesManager>([&](MoreGamesManager& m) {
                    m.grabDataDirectly = grabDataDirectly;
                    m.httpClient = &client;
                });
            if (more) more(w);
        });
        world->LoadSceneNow("Menu");
        return *MoreGamesManager::instance;
    }

    // Runs `seconds` of game time in 1/60 s frames; a frame with downloads in flight first waits
    // a little for one to finish, so the network keeps pace with the game clock.
    void Run(double seconds) {
        const double end = world->time() + seconds;
        while (world->time() < end - 1e-9) {
            if (client.outstanding() > 0)
                client.WaitForFinished(1, std::chrono::milliseconds(stallPath.empty() ? 2000 : 10));
            client.Pump();
            // Pictures are decoded off the frame; the test's frames keep pace with them too.
            ImageJobs::Shared().WaitUntilIdle();
            ImageJobs::Shared().Pump();
            world->Frame(1.0 / 60.0);
        }
    }

    LoopbackServer server;
    HttpClient client;
    // Its settings, web host and forced reachability end with the test.
    AppContext context;
    std::unique_ptr<World> world;
    std::filesystem::path dataDir;
    std::mutex mutex;
    std::map<std::string, Reply> replies;
    std::map<std::string, int> hits;
    std::atomic<int> imagesAtOnce{0}, mostImagesAtOnce{0};
    std::string stallPath;  // set before the request is sent; released by server.Release()
    static inline int runs = 0;
};

}  // namespace lh::test
