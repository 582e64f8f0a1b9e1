// Every key the game stores, read back from a file that holds whatever another program (or a
// damaged disk) left in it: whole 64-bit integers clamp into their range, anything that is not
// an integer counts as missing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/ads/ads_package.h"
#include "engine/context/app_context.h"
#include "engine/core/log.h"
#include "engine/storage/settings.h"
#include "engine/store/billing_service.h"
#include "game/story/level_flow.h"
#include "game/services/ads/ads_controller.h"
#include "game/settings/game_settings.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

struct StoredValues : ::testing::Test {
    AppContext context;  // the stores the test opens close with it
    std::string path = (fs::temp_directory_path() /
                        ("lh-stored-values-" + std::to_string(::getpid()) + ".db"))
                           .string();
    // Opens the store over a file holding `key` = `sqlValue` (an SQL literal) as written by
    // another program (no column type).
    void OpenWith(const std::string& key, const std::string& sqlValue) {
        Settings::Close();
        for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(path + side);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                                "INSERT INTO prefs VALUES ('" + key + "', " + sqlValue + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        Settings::Open(path);
    }
    void TearDown() override {
        Settings::Close();
        for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(path + side);
    }
};

TEST_F(StoredValues, EveryKeyTheGameStoresClampsWholeNumbersAndTakesNothingElse) {
    // What the game makes of a key's stored value, as a number.
    auto setting = [](const char* key) {
        return [key] {
            GameSettings::Load();
            return GameSettings::Get(key);
        };
    };
    auto present = [](const char* key) { return [key] { return Settings::HasKey(key) ? 1 : 0; }; };
    struct Key {
        std::string key;
        std::function<int()> use;
        int whenMissing, whenHuge, whenLowest;  // not an integer; above any range; below it
    };
    std::vector<Key> keys = {
        {"Last_LevelPROG", [] { return LevelFlow::SavedLevel(); }, 1, 1, 1},
        // The ads package reads its flag as "not 0".
        {"RemoveAds", [] { return Settings::GetInt(AdsPackage::kRemoveAdsKey, 0) != 0; }, 0, 1, 1},
        {"Owned.remove_ads", [] { return BillingService::Instance().Owns("remove_ads") ? 1 : 0; },
         0, 1, 1},
        {"NO_ADS", present(AdsController::PREF_NO_ADS), 0, 1, 1},
        {"CHECKIN_DONE", present(AdsController::PREF_HAS_CHECKED_ADS_STATE), 0, 1, 1},
        {"UserConsent", [] { return Settings::GetInt("UserConsent", 0); }, 0, INT_MAX, INT_MIN},
    };
    // Every player setting: its default when missing, its ends when out of range.
    for (const GameSettings::Range& r : GameSettings::Ranges())
        keys.push_back({r.key, setting(r.key), r.defaultValue, r.max, r.min});
    const struct Value {
        const char* sql;
        enum { Missing, Huge, Lowest } as;
        const char* logged;  // the log names the key and this
    } values[] = {
        {"4294967346", Value::Huge, "4294967346"},  // 2^32 + 50: not 50
        {"9223372036854775807", Value::Huge, "9223372036854775807"},
        {"4294967296", Value::Huge, "4294967296"},  // 2^32: not 0
        {"-9223372036854775808", Value::Lowest, "-9223372036854775808"},
        {"'NaN'", Value::Missing, "'NaN'"},
        {"'80abc'", Value::Missing, "'80abc'"},
        {"NULL", Value::Missing, "NULL"},
        {"-1e20", Value::Missing, "'-1.0e+20'"},
    };
    for (const Key& k : keys) {
        for (const Value& v : values) {
            SCOPED_TRACE(k.key + " = " + v.sql);
            Log::Capture log;
            OpenWith(k.key, v.sql);
            const int used = k.use();
            EXPECT_EQ(used, v.as == Value::Missing ? k.whenMissing
                            : v.as == Value::Huge  ? k.whenHuge
                                                   : k.whenLowest);
            bool named = false;
            for (const std::string& line : log.lines())
                named |= line.find(k.key) != std::string::npos &&
                         line.find(v.logged) != std::string::npos;
            // Flags read by presence alone have nothing to clamp.
            const bool presenceOnly = k.key == "NO_ADS" || k.key == "CHECKIN_DONE";
            if (v.as == Value::Missing || !presenceOnly) {
                EXPECT_TRUE(named) << "a log line names the key and the stored " << v.logged;
            }
        }
    }
}

}  // namespace
}  // namespace lh
