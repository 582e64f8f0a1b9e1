/*
 * Tests how the web host is set and how URLs are built from it. Accepted hosts end in a slash, so
 * WebUrl can append a path directly, while a rejected host leaves the previous one in force and
 * explains itself through the error string. ResolveUrl is tested apart from that setting, since
 * its base is passed in.
 */
#include "engine/net/web_host.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lh {
namespace {

class WebHostTest : public ::testing::Test {
protected:
    // The host outlives a single test, so each one puts the default back for the next.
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
    // The scheme matches in either case and is kept as typed. An empty host, a space, a query or a
    // fragment is rejected, since paths get appended to the end.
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
        // A known host before each case shows whether a rejected input left it alone.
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
TEST(ResolveUrl, LinksInAFetchedFileAreTakenRelativeToIt) {
    const std::string base = "http://127.0.0.1:8765/MoreGames/Android-MoreGames.json?v=2";
    // The base loses its query and last segment, so "a.png" lands in /MoreGames/. Text before a
    // colon in the first segment reads as a scheme, which a leading "./" prevents.
    const struct {
        const char* link;
        const char* url;
    } cases[] = {
        {"images/a.png", "http://127.0.0.1:8765/MoreGames/images/a.png"},
        {"a.png", "http://127.0.0.1:8765/MoreGames/a.png"},
        {"/top.png", "http://127.0.0.1:8765/top.png"},
        {"//cdn.example/x.png", "http://cdn.example/x.png"},
        {"https://cdn.example/x.png", "https://cdn.example/x.png"},
        {"HTTP://cdn.example/x.png", "HTTP://cdn.example/x.png"},
        {"file:///etc/passwd", "file:///etc/passwd"},  // kept: the client refuses the scheme
        {"dir:colon/a.png", "dir:colon/a.png"},
        {"./colon:a.png", "http://127.0.0.1:8765/MoreGames/./colon:a.png"},
        {"", "http://127.0.0.1:8765/MoreGames/"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveUrl(base, c.link), c.url) << c.link;
    // A base without a path still gets a slash between host and link.
    EXPECT_EQ(ResolveUrl("https://host.example", "a.png"), "https://host.example/a.png");
}

}  // namespace lh
