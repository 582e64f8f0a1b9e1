/*
 * Builds a small tree in a temporary folder and asks a StaticSite opened on its root for paths,
 * checking status, body, type, encoding and tag. SetUp puts files inside the root and one beside
 * it, with symlinks that lead out, up and back in, so a refusal can be told from a leak by the
 * body text. The page test adds and rewrites files after the site is open, so the answers must
 * follow the folder's present state and not a listing taken when it was opened.
 */
#include "tools/webhost/static_site.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace lh::tools {
namespace {

namespace fs = std::filesystem;

class StaticSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        base = fs::path(::testing::TempDir()) / ("lh-site-" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "root/sub");
        std::ofstream(base / "root/a.txt") << "inside";
        std::ofstream(base / "root/sub/cat.json") << "{}";
        std::ofstream(base / "secret.txt") << "outside";
        fs::create_symlink(base / "secret.txt", base / "root/link-out.txt");
        // This link points at the root's own parent, so "/up/secret.txt" leads outside without any
        // ".." in the path.
        fs::create_symlink(base, base / "root/up");
        fs::create_symlink(base / "root/a.txt", base / "root/link-in.txt");
        ASSERT_TRUE(site.Open(base / "root", nullptr));
    }
    // remove_all deletes a symlink itself and does not follow it, so the "up" link cannot send it
    // round in a loop.
    void TearDown() override { fs::remove_all(base); }
    fs::path base;
    StaticSite site;
};

TEST_F(StaticSiteTest, ServesFilesUnderTheRootAndNothingOutsideIt) {
    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"/a.txt", 200, "inside"},
        {"/sub/cat.json", 200, "{}"},
        {"//sub/./cat.json", 200, "{}"},
        {"/link-in.txt", 200, "inside"},
        {"/../secret.txt", 403, nullptr},
        {"/sub/../../secret.txt", 403, nullptr},
        {"/sub/../a.txt", 403, nullptr},  // no ".." at all, even one that stays inside
        {"/link-out.txt", 403, nullptr},
        {"/up/secret.txt", 403, nullptr},
        {"/sub\\..\\..\\secret.txt", 403, nullptr},
        {"/", 404, nullptr},
        {"/sub", 404, nullptr},
        {"/missing.txt", 404, nullptr},
        {"a.txt", 404, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const StaticSite::Answer a = site.Get(c.path);
        EXPECT_EQ(a.status, c.status);
        // A null body marks a refused or missing path, where it is enough that the outside file's
        // text does not show up.
        if (c.body)
            EXPECT_EQ(a.body, c.body);
        else
            EXPECT_EQ(a.body.find("outside"), std::string::npos);
    }
    // The explicit length of 24 keeps the zero byte and what follows it in the view: 6 characters,
    // the zero, then 17 more. Cut at the zero, the path would read as the plain "/a.txt" and
    // answer 200.
    EXPECT_EQ(site.Get(std::string_view("/a.txt\0/../../secret.txt", 24)).status, 403);
    EXPECT_EQ(site.Get("/sub/cat.json").contentType, "application/json");
}

// The browser build: index.html for a folder, the web types, and precompressed twins only for
// clients that take gzip, never a twin older than its file or one that leads out of the root.
TEST_F(StaticSiteTest, ServesThePageWithItsTypesAndPrecompressedTwins) {
    fs::create_directories(base / "root/game");
    std::ofstream(base / "root/game/index.html") << "<html>";
    std::ofstream(base / "root/game/index.wasm") << "raw wasm";
    std::ofstream(base / "root/game/index.js") << "raw js";
    std::ofstream(base / "root/game/index.js.gz") << "gz js";
    std::ofstream(base / "root/game/index.wasm.gz") << "old gz wasm";
    std::ofstream(base / "secret.gz") << "outside";
    fs::create_symlink(base / "secret.gz", base / "root/game/index.html.gz");
    // The wasm's twin is older than the wasm: a stale twin must not be served.
    fs::last_write_time(base / "root/game/index.wasm.gz",
                        fs::last_write_time(base / "root/game/index.wasm") - std::chrono::hours(1));

    struct Case {
        const char* path;
        bool gzip;
        const char* body;
        const char* type;
        const char* encoding;
    };
    const Case cases[] = {
        {"/game/", false, "<html>", "text/html; charset=utf-8", ""},
        {"/game/", true, "<html>", "text/html; charset=utf-8", ""},  // twin leads outside
        {"/game/index.js", false, "raw js", "text/javascript; charset=utf-8", ""},
        {"/game/index.js", true, "gz js", "text/javascript; charset=utf-8", "gzip"},
        {"/game/index.wasm", true, "raw wasm", "application/wasm", ""},  // stale twin
        {"/game/index.js.gz", false, "gz js", "application/octet-stream", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.gzip ? " gzip" : ""));
        const StaticSite::Answer a = site.Get(c.path, c.gzip);
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.body, c.body);
        EXPECT_EQ(a.contentType, c.type);
        EXPECT_EQ(a.contentEncoding, c.encoding);
    }
    const StaticSite::Answer js = site.Get("/game/index.js", true);
    // "raw js" has 6 bytes and its twin "gz js" has 5, so this tells the size of the plain file
    // from that of the body sent.
    EXPECT_EQ(js.uncompressedSize, 6u);
    EXPECT_NE(js.etag, site.Get("/game/index.js", false).etag) << "each encoding its own tag";
    const std::string before = site.Get("/game/index.html").etag;
    // The page grows from 6 to 12 bytes, so the two versions differ in size even if both writes
    // get the same file time.
    std::ofstream(base / "root/game/index.html") << "<html><body>";
    EXPECT_NE(site.Get("/game/index.html").etag, before) << "a changed file gets a new tag";
}

TEST_F(StaticSiteTest, ARootThatIsNotAFolderIsRefused) {
    StaticSite other;
    std::string error;
    // The path exists here but is a regular file; below, it does not exist at all. Both must fail,
    // though the message is checked for the first alone.
    EXPECT_FALSE(other.Open(base / "root/a.txt", &error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos);
    EXPECT_FALSE(other.Open(base / "nowhere", &error));
}

}  // namespace
}  // namespace lh::tools
