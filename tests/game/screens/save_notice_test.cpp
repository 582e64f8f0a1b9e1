// The on-screen notice when progress cannot be saved: shown once each time saving starts
// failing, worded by what failed, and it survives a scene change.
#include "game/screens/save_notice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/context/app_context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"
#include "tests/engine/storage/fault_vfs.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

struct NoticeApp {
    std::string path =
        (fs::temp_directory_path() / ("lh-notice-" + std::to_string(::getpid()) + ".db")).string();
    TraceRecorder trace;
    AppContext context;  // the store below closes with it too
    World world;

    NoticeApp() {
        Log::SetQuiet(true);
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(path + side);
        SettingsOptions o;
        o.writerThread = false;  // the frames below drain the queue, as on the browser
        o.vfs = test::FaultVfsName();
        Settings::Open(path, o);
        world.RegisterScene(0, "Menu", [](World& w) { BuildSaveNotice(w); });
        world.RegisterScene(1, "Level", [](World& w) { w.CreateObject("LevelMarker"); });
        world.LoadSceneNow("Menu");
    }
    ~NoticeApp() {
        test::SetDiskFault(test::DiskFault::None);
        Settings::Close();
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(path + side);
        Log::SetQuiet(false);
    }
    // Frames of real time; the store's retries run on the wall clock between them.
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            Settings::Pump();
            world.Advance(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Frames until `done`, over up to a few seconds of wall clock (the store retries on it).
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            Settings::Pump();
            world.Advance(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& e : trace.Of("notice")) out.push_back(e["text"].get<std::string>());
        return out;
    }
};

TEST(SaveNotice, ShowsOnceEachTimeSavingStartsFailingWordedByTheFailure) {
    NoticeApp app;
    SaveNotice& notice = *SaveNotice::instance.get();
    Settings::SetInt("Last_LevelPROG", 2);
    app.Frames(0.5);
    EXPECT_TRUE(app.Shown().empty()) << "nothing to say while saving works";

    test::SetDiskFault(test::DiskFault::Full);
    Settings::SetInt("Last_LevelPROG", 3);
    EXPECT_TRUE(app.FramesUntil([&] { return !app.Shown().empty(); }));
    ASSERT_EQ(app.Shown(), std::vector<std::string>{"Progress can't be saved: the disk is full"});
    EXPECT_TRUE(notice.showing());
    // It stays over a scene change, goes after a while, and the retries do not bring it back.
    app.world.LoadSceneNow("Level");
    app.Frames(SaveNotice::kShowSeconds);
    EXPECT_EQ(SaveNotice::instance.get(), &notice);
    EXPECT_FALSE(notice.showing());
    EXPECT_EQ(app.Shown().size(), 1u);

    // Saving comes back, then the disk turns read-only: the player hears of it again.
    test::SetDiskFault(test::DiskFault::None);
    EXPECT_TRUE(app.FramesUntil([] { return Settings::unsavedCount() == 0; }));
    test::SetDiskFault(test::DiskFault::ReadOnly);
    Settings::SetInt("Last_LevelPROG", 1);
    EXPECT_TRUE(app.FramesUntil([&] { return app.Shown().size() == 2; }));
    ASSERT_EQ(app.Shown().size(), 2u);
    EXPECT_EQ(app.Shown()[1], "Progress can't be saved: the disk is read-only");
}

}  // namespace
}  // namespace lh
