// lullaby_webhost as scripts/play runs it: on a free port over the repository's demo site, whose
// flag files switch both features on and whose catalogue and images the game can use.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/image/image_codec.h"

namespace {

// Starts the server as a child process for each test and learns its address from the first line it
// prints. SetUp must get through that line before client exists, and TearDown stops the child even
// when SetUp failed after the fork.
class WebhostProcess : public ::testing::Test {
protected:
    void SetUp() override {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            // Port 0 lets the system choose a free port. execl returns only when it fails, and
            // then _exit ends the child at once, without running the parent's copied test code.
            execl(LH_WEBHOST_EXE, LH_WEBHOST_EXE, "--root", LH_DEMO_SITE, "--port", "0", nullptr);
            _exit(127);
        }
        // With the parent's copy of the write end closed, fgets sees end of file if the child dies
        // before printing, instead of waiting for ever.
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256] = {};
        ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
        std::fclose(f);
        first = line;
        int port = 0;
        ASSERT_EQ(std::sscanf(line, "listening on http://127.0.0.1:%d/\n", &port), 1) << line;
        url = "http://127.0.0.1:" + std::to_string(port) + "/";
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    void TearDown() override {
        // pid stays -1 when the pipe or the fork fails, and kill with -1 would signal every
        // process the user may signal.
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            // Waiting collects the child's exit status, so no zombie is left behind.
            waitpid(pid, &status, 0);
        }
    }
    // Records a failure and returns an empty string when no answer comes; on an unexpected status
    // it still returns the body.
    std::string Body(const std::string& path, int expectStatus = 200) {
        auto res = client->Get(path);
        EXPECT_TRUE(res) << path;
        if (!res) return {};
        EXPECT_EQ(res->status, expectStatus) << path;
        return res->body;
    }
    pid_t pid = -1;
    std::string first, url;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(WebhostProcess, TheFirstLineNamesTheUrlAndTheDemoSiteSwitchesBothFeaturesOn) {
    EXPECT_EQ(first, "listening on " + url + "\n");
    // Compared exactly, as the game does: a line break would switch ads off.
    EXPECT_EQ(Body("/games-texts-data/lullaby-ads-flag.txt"), "true");
    EXPECT_EQ(Body("/games-texts-data/lullaby-moregames-flag.txt"), "true");
    Body("/../CMakeLists.txt", 403);
    Body("/MoreGames/nothing-here.json", 404);
}

TEST_F(WebhostProcess, TheDemoCatalogueHasSixGamesWithUsablePictures) {
    const auto catalogue = nlohmann::json::parse(Body("/MoreGames/Android-MoreGames.json"));
    const auto& games = catalogue.at("allData");
    ASSERT_EQ(games.size(), 6u);
    int promoted = 0, withdrawn = 0;
    for (const auto& g : games) {
        SCOPED_TRACE(g.dump());
        const std::string texture = g.at("textureFullName");
        EXPECT_EQ(texture.find_first_of("/\\"), std::string::npos);
        // rfind with position 0 can match at the start alone, so this is a "starts with" test.
        EXPECT_EQ(g.at("destinationLink").get<std::string>().rfind("https://", 0), 0u);
        // A withdrawn game is counted and its picture is not fetched.
        if (!g.at("gameState").get<bool>()) {
            ++withdrawn;
            continue;
        }
        ++promoted;
        // Links are relative to the catalogue, so any host and port serves them.
        const std::string image = g.at("advertisingImageLink");
        EXPECT_EQ(image.find("://"), std::string::npos);
        const std::string bytes = Body("/MoreGames/" + image);
        std::string error;
        const auto picture = lh::ImageCodec::Decode(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, picture->height);
        EXPECT_GE(picture->width, 190);  // the panel's spot side
    }
    // Each entry adds to one of the two counts, so six games with one withdrawn leave five
    // promoted.
    EXPECT_GE(promoted, 4);
    EXPECT_EQ(withdrawn, 1);
}

}  // namespace
