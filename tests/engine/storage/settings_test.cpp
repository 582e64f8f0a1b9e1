#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/settings.h"

namespace lh {
namespace {

std::string TempFile(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("lh_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto p = dir / name;
    std::filesystem::remove(p);
    return p.string();
}

TEST(Settings, ValuesSurviveAReopenAndWritesAreTraced) {
    const std::string path = TempFile("a.db");
    TraceRecorder trace;
    ASSERT_TRUE(Settings::Open(path));
    EXPECT_FALSE(Settings::HasKey("Last_LevelPROG"));
    EXPECT_EQ(Settings::GetInt("Last_LevelPROG", 1), 1);
    Settings::SetInt("Last_LevelPROG", 3);
    Settings::SetInt("Last_LevelPROG", 2);
    Settings::SetInt("NO_ADS", 1);
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path));
    EXPECT_EQ(Settings::GetInt("Last_LevelPROG", 1), 2);
    EXPECT_TRUE(Settings::HasKey("NO_ADS"));
    Settings::Close();
    auto writes = trace.Of("prefs");
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0]["key"], "Last_LevelPROG");
    EXPECT_EQ(writes[0]["value"], 3);
}

TEST(Settings, DamagedFileIsMovedAsideAndReplaced) {
    const std::string path = TempFile("b.db");
    {
        std::ofstream junk(path, std::ios::binary);
        junk << "this is not a database file, just garbage bytes................";
    }
    Log::Capture log;
    EXPECT_TRUE(Settings::Open(path));
    EXPECT_TRUE(log.Contains("unreadable"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    Settings::SetInt("CHECKIN_DONE", 1);
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path));
    EXPECT_TRUE(Settings::HasKey("CHECKIN_DONE"));
    Settings::Close();
}

TEST(Settings, KeysWithQuotesAreStoredAsData) {
    const std::string path = TempFile("c.db");
    ASSERT_TRUE(Settings::Open(path));
    Settings::SetInt("x'); DROP TABLE prefs; --", 5);
    Settings::SetInt("plain", 1);
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path));
    EXPECT_EQ(Settings::GetInt("x'); DROP TABLE prefs; --"), 5);
    EXPECT_EQ(Settings::GetInt("plain"), 1);
    Settings::Close();
}

}  // namespace
}  // namespace lh
