#include "engine/net/web_host.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lh {
namespace {

class WebHostTest : public ::testing::Test {
protected:
    ~WebHostTest() override { SetWebHost(DefaultWebHost()); }
};

TEST_F(WebHostTest, DefaultComesFromTheBuildWithAFinalSlash) {
    const std::string host = WebHost();
    EXPECT_EQ(host, DefaultWebHost());
    EXPECT_EQ(host.back(), '/');
    EXPECT_EQ(host.rfind("http", 0), 0u);
    EXPECT_EQ(WebUrl("/games-texts-data/ads.txt"), host + "games-texts-data/ads.txt");
    EXPECT_EQ(WebUrl("MoreGames/x.json"), host + "MoreGames/x.json");
}

TEST_F(WebHostTest, AcceptsHttpUrlsAndRejectsTheRest) {
    struct Case {
        std::string input;
        std::string host;  // expected WebHost() after the call; empty: rejected
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"https://cdn.example.org/game/", "https://cdn.example.org/game/"},
        {"HTTPS://Example.org/a", "HTTPS://Example.org/a/"},
        {"ftp://example.org/", ""},
        {"example.org", ""},
        {"", ""},
        {"https://", ""},
        {"https:///path", ""},
        {"http://host/with space", ""},
        {"http://host/?x=1", ""},
        {"http://host#frag", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        SetWebHost("http://before.example/");
        std::string error;
        const bool accepted = SetWebHost(c.input, &error);
        EXPECT_EQ(accepted, !c.host.empty());
        if (accepted) {
            EXPECT_EQ(WebHost(), c.host);
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(WebHost(), "http://before.example/");
            EXPECT_NE(error.find("bad web host \"" + c.input + "\""), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace lh
