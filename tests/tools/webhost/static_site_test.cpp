#include "tools/webhost/static_site.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace lh::tools {
namespace {

namespace fs = std::filesystem;

class StaticSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::path(::testing::TempDir()) / ("lh-site-" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "root/sub");
        std::ofstream(base / "root/a.txt") << "inside";
        std::ofstream(base / "root/sub/cat.json") << "{}";
        std::ofstream(base / "secret.txt") << "outside";
        fs::create_symlink(base / "secret.txt", base / "root/link-out.txt");
        fs::create_symlink(base, base / "root/up");
        fs::create_symlink(base / "root/a.txt", base / "root/link-in.txt");
        ASSERT_TRUE(site.Open(base / "root", nullptr));
    }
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
        if (c.body)
            EXPECT_EQ(a.body, c.body);
        else
            EXPECT_EQ(a.body.find("outside"), std::string::npos);
    }
    EXPECT_EQ(site.Get(std::string_view("/a.txt\0/../../secret.txt", 24)).status, 403);
    EXPECT_EQ(site.Get("/sub/cat.json").contentType, "application/json");
}

TEST_F(StaticSiteTest, ARootThatIsNotAFolderIsRefused) {
    StaticSite other;
    std::string error;
    EXPECT_FALSE(other.Open(base / "root/a.txt", &error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos);
    EXPECT_FALSE(other.Open(base / "nowhere", &error));
}

}  // namespace
}  // namespace lh::tools
