/*
 * Checks the remote switch that decides whether ads may start, against a local HTTP server that
 * plays each kind of answer. StartApp builds an app with the facade and the switch, then
 * alternates client pumping and world frames until the flag download has been acted on. Tests then
 * compare three things: whether the facade initialised, whether the check-in key was stored, and
 * how many requests the server counted. A stored check-in lets later starts skip the download, so
 * settings are shared between starts on purpose and replaced by a fresh context where cases must
 * not affect each other.
 */
#include "game/services/ads/ads_state_controller.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context/app_context.h"
#include "engine/net/http_client.h"
#include "engine/net/web_host.h"
#include "engine/storage/settings.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/game/services/ads/ads_test_app.h"

namespace lh {
namespace {

using namespace std::chrono_literals;
using test::AdsTestApp;
using test::ClosedPort;

// Only a guard against hanging: it is far above the 1 s client limits, and when it passes StartApp
// simply goes on and the test's own checks fail.
constexpr auto kDeadline = 10s;

// Small limits keep the failing cases quick. The stalled reply is given up after 1 s, and the
// endless one, sent in chunks of 8 KiB, is past the 16 KiB text limit by its third chunk.
HttpLimits ShortLimits() {
    HttpLimits l;
    l.connectTimeoutSeconds = 1;
    l.totalTimeoutSeconds = 1;
    l.lowSpeedBytesPerSecond = 1;
    l.lowSpeedSeconds = 1;
    l.maxTextBytes = 16 * 1024;
    return l;
}

class AdsStateControllerTest : public ::testing::Test {
protected:
    AppContext context;  // settings in memory for the test; every app start below shares them
    void SetUp() override {
        auto& s = server.server();
        // The body is captured by value in the handler, because the handler is called long after
        // SetUp's locals are gone.
        auto text = [this](const char* path, std::string body) {
            server.server().Get(path,
                                [this, body](const httplib::Request&, httplib::Response& res) {
                                    ++hits;
                                    res.set_content(body, "text/plain");
                                });
        };
        const std::string dir = "/games-texts-data/";
        for (const char* word : {"true", "True", "TRUE", "false", "False", "FALSE"})
            text((dir + word + ".txt").c_str(), word);
        text("/games-texts-data/true-newline.txt", "true\n");
        text("/games-texts-data/other.txt", "yes");
        // The length is given explicitly and the bytes 0xff and 0xfe cannot occur in UTF-8, so
        // this body arrives complete but is not valid text.
        text("/games-texts-data/binary.txt", std::string("tr\xff\xfe", 4));
        s.Get("/games-texts-data/missing.txt",
              [this](const httplib::Request&, httplib::Response& res) {
                  ++hits;
                  res.status = 404;
              });
        s.Get("/games-texts-data/endless.txt", [this](const httplib::Request&,
                                                      httplib::Response& res) {
            ++hits;
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                static const std::string chunk(8 * 1024, 't');
                // Returning false ends the body, so the handler stops once the server is released
                // or the client has hung up.
                return !server.released() && sink.write(chunk.data(), chunk.size());
            });
        });
        s.Get("/games-texts-data/stall.txt",
              [this](const httplib::Request&, httplib::Response& res) {
                  ++hits;
                  server.Stall();
                  res.set_content("true", "text/plain");
              });
        server.Start();
        // Comes after Start, since the URL needs the port the running server listens on.
        ASSERT_TRUE(SetWebHost(server.Url("/")));
    }

    // One app start with the facade and the switch; runs frames, pumping the switch's client,
    // until its download has been handed back and acted on.
    std::unique_ptr<AdsTestApp> StartApp(const std::string& flagFile, bool direct = false) {
        auto app = std::make_unique<AdsTestApp>(
            [direct](AdsController& c) { c.directActivation = direct; },
            [this, flagFile](AdsStateController& s) {
                s.httpClient = &client;
                s.flagFileName = flagFile;
            },
            true);
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        // The download is queued during this first frame. Without it outstanding() would still be
        // 0 and the loop below would be skipped.
        app->world->Frame(1.0 / 60.0);  // Start
        while (client.outstanding() > 0 && std::chrono::steady_clock::now() < deadline) {
            // The pump hands finished downloads back on this thread and the frame lets the switch
            // react. The short sleep gives the server time to answer, as the network runs in real
            // time and not in frame time.
            client.Pump();
            app->world->Frame(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        // One more frame, so that a result handed over by the last pump is acted on before the
        // caller looks.
        app->world->Frame(1.0 / 60.0);
        return app;
    }
    bool checkedIn() const { return Settings::HasKey(AdsController::PREF_HAS_CHECKED_ADS_STATE); }

    test::LoopbackServer server;
    HttpClient client{ShortLimits()};
    // Atomic because the server's handlers count on its own threads while the test thread reads.
    std::atomic<int> hits{0};
};

// The text is compared exactly: a trailing newline turns "true" into a refusal. Failed requests
// allow ads and store the check-in, while an unreadable body allows ads for this start only and
// stores nothing. A refusal stores nothing either.
TEST_F(AdsStateControllerTest, OutcomesOfTheFlagFile) {
    struct Case {
        const char* file;
        bool initAds;
        bool checkIn;
    };
    const Case cases[] = {
        {"true.txt", true, true},           {"True.txt", true, true},
        {"TRUE.txt", true, true},           {"false.txt", false, false},
        {"False.txt", false, false},        {"FALSE.txt", false, false},
        {"true-newline.txt", false, false}, {"other.txt", false, false},
        {"missing.txt", true, true},  // HTTP error
        {"endless.txt", true, true},  // network error: the body outgrows the text limit
        {"stall.txt", true, true},    // network error: time-out
        {"binary.txt", true, false},  // the body cannot be read as text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without a new context the check-in stored by the first case would make the later ones
        // skip their download.
        AppContext fresh;  // a device that never checked
        const int before = hits;
        auto app = StartApp(c.file);
        EXPECT_EQ(hits - before, 1);
        EXPECT_EQ(AdsStateController::instance->flagFileUrl,
                  server.Url("/games-texts-data/") + c.file);
        EXPECT_EQ(app->facade().adsInitialized, c.initAds);
        EXPECT_EQ(checkedIn(), c.checkIn);
    }
}

TEST_F(AdsStateControllerTest, RefusedConnectionAllowsAdsForGood) {
    // Replaces the host chosen in SetUp with a port nobody listens on, so the connection itself
    // fails and no HTTP status exists.
    ASSERT_TRUE(SetWebHost("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    auto app = StartApp("true.txt");
    EXPECT_TRUE(app->facade().adsInitialized);
    EXPECT_TRUE(checkedIn());
}

TEST_F(AdsStateControllerTest, AnAllowedDeviceSkipsTheDownloadAtTheNextStart) {
    // The returned app is not kept, so it is destroyed at the end of this statement and only its
    // stored settings reach the next start.
    StartApp("True.txt");
    ASSERT_TRUE(checkedIn());
    auto next = std::make_unique<AdsTestApp>(
        AdsTestApp::FacadeInit{}, [this](AdsStateController& s) { s.httpClient = &client; }, true);
    EXPECT_TRUE(next->facade().adsInitialized);  // at its creation, before the switch starts
    next->world->Advance(1.0);
    // The client is never pumped here, so a request sent by the switch would still be counted as
    // outstanding.
    EXPECT_EQ(client.outstanding(), 0u);
    EXPECT_EQ(hits, 1);
}

TEST_F(AdsStateControllerTest, ARefusedDeviceAsksAgainAtTheNextStart) {
    StartApp("FALSE.txt");
    StartApp("FALSE.txt");
    EXPECT_EQ(hits, 2);
    EXPECT_FALSE(checkedIn());
}

TEST_F(AdsStateControllerTest, DirectActivationSendsNothingAndStoresNothing) {
    auto app = StartApp("true.txt", /*direct=*/true);
    EXPECT_TRUE(app->facade().adsInitialized);
    EXPECT_EQ(hits, 0);
    // The permission comes from the build flag and not from a check, so a later start without the
    // flag would still ask the server.
    EXPECT_FALSE(checkedIn());
}

TEST_F(AdsStateControllerTest, NoRemoteSwitchAllowsAdsAtOnce) {
    auto app = StartApp("");
    EXPECT_TRUE(AdsStateController::instance->flagFileUrl.empty());
    EXPECT_TRUE(app->facade().adsInitialized);
    EXPECT_TRUE(checkedIn());
    EXPECT_EQ(hits, 0);
}

// The stored-settings writes traced since `trace` was cleared, as "KEY=VALUE".
std::vector<std::string> Writes(const TraceRecorder& trace) {
    // Values are read as int, so a traced write of a string would throw here.
    std::vector<std::string> out;
    for (const auto& e : trace.Of("prefs"))
        out.push_back(e["key"].get<std::string>() + "=" + std::to_string(e["value"].get<int>()));
    return out;
}

TEST_F(AdsStateControllerTest, MenuLoadsAndStartsWriteTheAdsKeysOnlyWhenTheyChange) {
    using Writes_ = std::vector<std::string>;
    TraceRecorder trace;
    auto app = StartApp("");  // no remote switch: the check-in is reached at every menu load
    // The order shows the flow: the facade passes consent and ad removal to the package first, and
    // the check-in is stored last.
    EXPECT_EQ(Writes(trace), (Writes_{"UserConsent=1", "RemoveAds=0", "CHECKIN_DONE=1"}));
    trace.Clear();
    for (int load = 0; load < 2; ++load) {  // back to the menu: its copies initialise too
        app->world->LoadScene("Menu");
        app->Run(0.1);
    }
    // The old app must be gone before the new one is built. A plain assignment would build the new
    // app first and have two alive at once.
    app.reset();
    app = StartApp("");
    EXPECT_EQ(Writes(trace), Writes_{});
    EXPECT_TRUE(app->facade().adsInitialized);
    app.reset();

    // A stored value that differs is written again, once.
    struct Case {
        const char* name;
        const char* key;
        int value;
        Writes_ writes;
    } cases[] = {
        {"ads bought", AdsController::PREF_NO_ADS, 1, {"RemoveAds=1"}},
        {"consent refused before", AdsPackage::kConsentKey, 2, {"UserConsent=1"}},
        {"check-in of another kind",
         AdsController::PREF_HAS_CHECKED_ADS_STATE,
         5,
         {"CHECKIN_DONE=1"}},
    };
    // The cases build on each other's settings: RemoveAds is already 1 when the consent case runs,
    // so only UserConsent is written there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::SetInt(c.key, c.value);
        // Cleared after SetInt, so that the test's own write is not counted among the app's.
        trace.Clear();
        StartApp("");
        EXPECT_EQ(Writes(trace), c.writes);
        trace.Clear();
        StartApp("");
        EXPECT_EQ(Writes(trace), Writes_{});
    }
}

TEST_F(AdsStateControllerTest, FlagUrlFollowsTheWebHostAtStart) {
    // The host has a path and no closing slash: the path is kept and the slash is added before the
    // flag file's folder.
    ASSERT_TRUE(SetWebHost("https://cdn.example.org/base"));
    EXPECT_EQ(AdsStateController::ADS_FLAG_URL(),
              "https://cdn.example.org/base/games-texts-data/lullaby-ads-flag.txt");
}

}  // namespace
}  // namespace lh
