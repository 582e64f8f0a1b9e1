/*
 * Runs Settings on real SQLite files in a temporary folder and checks what it keeps, logs and
 * reports when the file is locked, damaged, oddly filled or on a failing disk. A test takes a
 * clean path from TempFile, drives Settings through it, and uses OtherProgram, a second plain
 * connection, to hold locks or read what really reached the file. PumpUntil stands in for the
 * frame loop. The disk fault is global to the process, so a test that sets one must also clear it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/settings.h"
#include "tests/engine/storage/fault_vfs.h"

namespace lh {
namespace {

namespace fs = std::filesystem;
using test::DiskFault;

// The process id keeps test programs running side by side apart. A name is used again by later
// tests and loop passes, so its side files go too: SQLite would apply a leftover journal or log to
// the new database, and an old .damaged file would pass for a fresh one.
std::string TempFile(const std::string& name) {
    auto dir = fs::temp_directory_path() / ("lh_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto p = dir / name;
    for (const char* side : {"", "-journal", "-wal", "-shm", ".damaged"})
        fs::remove(p.string() + side);
    return p.string();
}

// Another program's connection to the same file, straight through SQLite.
struct OtherProgram {
    sqlite3* db = nullptr;
    explicit OtherProgram(const std::string& path) {
        // No VFS is named, so this connection goes through the default one and a disk fault does
        // not touch it.
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    }
    ~OtherProgram() { sqlite3_close(db); }
    // No busy timeout is set on the connection, so a statement that meets a lock fails at once
    // with SQLITE_BUSY.
    int Exec(const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The stored value of `key` as text ("" when missing).
    std::string Value(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        // Before the table exists this fails and leaves the statement null; the step then returns
        // no row and the result is an empty string.
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        return out;
    }
};

// A file as an earlier run (or another program) left it.
void Seed(const std::string& path, const std::string& rows, bool wal) {
    OtherProgram p(path);
    if (wal) {
        // The mode is stored in the file itself, so it still holds for connections opened after
        // this one closes.
        ASSERT_EQ(p.Exec("PRAGMA journal_mode=WAL"), SQLITE_OK);
    }
    // The value column has no type, so integers, text, reals and blobs are stored as given instead
    // of being converted.
    ASSERT_EQ(p.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)"), SQLITE_OK);
    ASSERT_EQ(p.Exec("INSERT INTO prefs VALUES " + rows), SQLITE_OK);
}

// Pumps like frames do until `done` or a few seconds pass.
bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        Settings::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Settings::Pump();
    return done();
}

// The writer on its thread (desktop, phone) and drained between frames (the browser).
class SettingsWriters : public ::testing::TestWithParam<bool> {
protected:
    SettingsScope scope;  // every store of the test closes with it
    SettingsOptions Options() const {
        SettingsOptions o;
        o.writerThread = GetParam();
        o.vfs = test::FaultVfsName();
        o.startBusyWaitSeconds = 0.2;
        return o;
    }
    // gtest calls this before it destroys the fixture's members, so scope closes any store that a
    // failed assertion left open on a working disk.
    void TearDown() override { test::SetDiskFault(DiskFault::None); }
};

INSTANTIATE_TEST_SUITE_P(, SettingsWriters, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Thread" : "NoThreads"; });

TEST_P(SettingsWriters, ValuesSurviveAReopenAndWritesAreTraced) {
    const std::string path = TempFile("a.db");
    TraceRecorder trace;
    ASSERT_TRUE(Settings::Open(path, Options()));
    EXPECT_FALSE(Settings::HasKey("Last_LevelPROG"));
    EXPECT_EQ(Settings::GetInt("Last_LevelPROG", 1), 1);
    Settings::SetInt("Last_LevelPROG", 3);
    Settings::SetInt("Last_LevelPROG", 2);
    Settings::SetInt("NO_ADS", 1);
    EXPECT_EQ(Settings::GetInt("Last_LevelPROG"), 2) << "reads see the writes at once";
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path, Options()));
    EXPECT_EQ(Settings::GetInt("Last_LevelPROG", 1), 2);
    EXPECT_TRUE(Settings::HasKey("NO_ADS"));
    Settings::SetInt("x'); DROP TABLE prefs; --", 5);  // keys are data, never SQL
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path, Options()));
    EXPECT_EQ(Settings::GetInt("x'); DROP TABLE prefs; --"), 5);
    auto writes = trace.Of("prefs");
    // One entry per SetInt: 3 and 2 for the level, 1 for NO_ADS and 5 for the odd key. The 3 is
    // traced although 2 replaced it, and reopening adds nothing.
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[0]["key"], "Last_LevelPROG");
    EXPECT_EQ(writes[0]["value"], 3);
}

TEST_P(SettingsWriters, AFileLockedAtStartKeepsItsValuesAndIsNeitherMovedNorTouched) {
    for (const bool wal : {true, false}) {
        SCOPED_TRACE(wal ? "write-ahead log" : "rollback journal");
        const std::string path = TempFile("locked.db");
        Seed(path, "('Last_LevelPROG', 3), ('RemoveAds', 1), ('Settings.MasterVolume', 40)", wal);
        OtherProgram other(path);
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        // Left uncommitted: if Settings broke the lock or moved the file, the commit or the later
        // read of this row would fail.
        ASSERT_EQ(other.Exec("INSERT INTO prefs VALUES ('theirs', 7)"), SQLITE_OK);

        Log::Capture log;
        int loadedEvents = 0;
        const int id = Settings::AddListener([&](SettingsEvent e) {
            if (e == SettingsEvent::Loaded) ++loadedEvents;
        });
        const bool readAtStart = Settings::Open(path, Options());
        // The menu stores level one only where no level is stored, also before the file is read.
        Settings::SetDefaultInt("Last_LevelPROG", 1);
        // The seed has no such key, so finding 0 in the file at the end shows that a late load did
        // not drop a change made before it.
        Settings::SetInt("Settings.Captions", 0);
        EXPECT_FALSE(log.Contains("moving it aside"));
        // A write-ahead log can be read while another program writes; a rollback journal
        // cannot, so that file is read once the other program lets go.
        EXPECT_EQ(readAtStart, wal);
        EXPECT_EQ(log.Contains("in use by another program"), !wal);
        EXPECT_FALSE(fs::exists(path + ".damaged"));
        // The other program's transaction is still whole: its commit lands.
        EXPECT_EQ(other.Exec("COMMIT"), SQLITE_OK);

        // RemoveAds is set nowhere here, so it can read 1 only once the file's rows are loaded.
        EXPECT_TRUE(PumpUntil([] { return Settings::GetInt("RemoveAds") == 1; }));
        // Loaded is for a late read alone: no event when Open read the file, at least one when it
        // could not.
        EXPECT_EQ(readAtStart, loadedEvents == 0);
        EXPECT_EQ(Settings::GetInt("Last_LevelPROG"), 3);
        EXPECT_EQ(Settings::GetInt("Settings.MasterVolume"), 40);
        EXPECT_EQ(Settings::GetInt("Settings.Captions"), 0);
        // Settings answers from its own values, so the changes must be flushed before the other
        // connection is asked about them.
        ASSERT_TRUE(Settings::Flush(5));
        EXPECT_EQ(other.Value("Last_LevelPROG"), "3");
        EXPECT_EQ(other.Value("Settings.Captions"), "0");
        EXPECT_EQ(other.Value("theirs"), "7");
        // The listener holds loadedEvents by reference, and that variable ends with this pass of
        // the loop.
        Settings::RemoveListener(id);
        Settings::Close();
    }
}

TEST_P(SettingsWriters, ChangesMadeWhileAnotherProgramHoldsTheFileLandOnceItLetsGo) {
    const std::string path = TempFile("midrun.db");
    ASSERT_TRUE(Settings::Open(path, Options()));
    Settings::SetInt("Last_LevelPROG", 1);
    // With nothing left to write, the exclusive lock below can be had at once; a write under way
    // could make it fail as busy.
    ASSERT_TRUE(Settings::Flush(5));

    OtherProgram other(path);
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    Log::Capture log;
    Settings::SetInt("Last_LevelPROG", 2);
    Settings::SetInt("Settings.MasterVolume", 30);
    EXPECT_EQ(Settings::GetInt("Last_LevelPROG"), 2);
    EXPECT_TRUE(PumpUntil([&] { return log.Contains("in use by another program"); }));
    EXPECT_EQ(Settings::unsavedCount(), 2u);
    EXPECT_FALSE(Settings::savingProblem()) << "a short lock is not a failure to tell the player";
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);

    EXPECT_TRUE(PumpUntil([] { return Settings::unsavedCount() == 0; }));
    EXPECT_EQ(other.Value("Last_LevelPROG"), "2");
    EXPECT_EQ(other.Value("Settings.MasterVolume"), "30");
}

TEST_P(SettingsWriters, AFullOrReadOnlyDiskKeepsTheChangesUntilTheyCanBeStored) {
    struct Case {
        DiskFault fault;
        const char* reason;
    };
    for (const Case& c : {Case{DiskFault::Full, "the disk is full"},
                          Case{DiskFault::ReadOnly, "the disk is read-only"}}) {
        SCOPED_TRACE(c.reason);
        const std::string path = TempFile("full.db");
        ASSERT_TRUE(Settings::Open(path, Options()));
        Settings::SetInt("Last_LevelPROG", 2);
        Settings::SetInt("NO_ADS", 1);
        // Puts 2 and 1 in the file before the disk fails; they are what the other connection must
        // still find during the fault.
        ASSERT_TRUE(Settings::Flush(5));

        int told = 0, landed = 0;
        const int id = Settings::AddListener([&](SettingsEvent e) {
            told += e == SettingsEvent::CannotSave;
            landed += e == SettingsEvent::Landed;
        });
        Log::Capture log;
        const int problemsBefore = Settings::savingProblemCount();
        // The fault comes after a successful open, so this tests saving rather than opening; a
        // disk that is read-only at open has its own case in the last test.
        test::SetDiskFault(c.fault);
        Settings::SetInt("Last_LevelPROG", 3);
        Settings::SetInt("Settings.MasterVolume", 10);
        EXPECT_TRUE(PumpUntil([] { return Settings::savingProblem().has_value(); }));
        EXPECT_EQ(Settings::savingProblem().value_or(""), c.reason);
        EXPECT_TRUE(log.Contains(std::string("cannot save to ") + path + ": " + c.reason));
        // Retries go on; the player is told once.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        Settings::Pump();
        EXPECT_EQ(told, 1);
        EXPECT_EQ(Settings::savingProblemCount(), problemsBefore + 1);
        EXPECT_EQ(Settings::GetInt("Last_LevelPROG"), 3);
        {
            // The block closes this connection before the disk recovers, so it cannot hold a lock
            // against the retry.
            OtherProgram other(path);
            EXPECT_EQ(other.Value("Last_LevelPROG"), "2") << "what was stored before stays";
            EXPECT_EQ(other.Value("NO_ADS"), "1");
        }
        // Space (or write access) comes back: saving goes on without a restart.
        test::SetDiskFault(DiskFault::None);
        EXPECT_TRUE(PumpUntil([] { return Settings::unsavedCount() == 0; }));
        EXPECT_FALSE(Settings::savingProblem());
        EXPECT_GE(landed, 1);
        OtherProgram other(path);
        EXPECT_EQ(other.Value("Last_LevelPROG"), "3");
        EXPECT_EQ(other.Value("Settings.MasterVolume"), "10");
        Settings::RemoveListener(id);
        Settings::Close();
    }
}

TEST_P(SettingsWriters, AChangeThatNeverLandsIsFlushedAtQuitOrSaidToBeLost) {
    const std::string path = TempFile("quit.db");
    ASSERT_TRUE(Settings::Open(path, Options()));
    Settings::SetInt("Last_LevelPROG", 2);
    Settings::Close();  // no frame ran: the quit stores it
    {
        OtherProgram other(path);
        EXPECT_EQ(other.Value("Last_LevelPROG"), "2");
    }
    SettingsOptions o = Options();
    ASSERT_TRUE(Settings::Open(path, o));
    // Set after Open has succeeded, so that it is the saving of 3 that fails.
    test::SetDiskFault(DiskFault::Full);
    Settings::SetInt("Last_LevelPROG", 3);
    Log::Capture log;
    Settings::Close();
    // One change is counted, since the earlier Close had already stored the 2.
    EXPECT_TRUE(log.Contains("1 changes could not be saved to " + path +
                             " before quitting: the disk is full"));
    test::SetDiskFault(DiskFault::None);
    OtherProgram other(path);
    EXPECT_EQ(other.Value("Last_LevelPROG"), "2");
}

TEST(Settings, StoredValuesAreReadWholeAndNonIntegersCountAsMissing) {
    SettingsScope scope;
    const std::string path = TempFile("values.db");
    Seed(path,
         "('big', 4294967346), ('max', 9223372036854775807), ('min', -9223372036854775808), "
         "('nan', 'NaN'), ('suffix', '80abc'), ('null', NULL), ('huge', -1e20), ('half', 2.5), "
         "('blob', x'0102'), ('plain', 7)",
         true);
    Log::Capture log;
    ASSERT_TRUE(Settings::Open(path));
    const struct {
        const char* key;
        std::optional<std::int64_t> whole;
        // 4294967346 is 2^32 + 50, so cutting it to 32 bits would give 50; the expected INT_MAX
        // shows that it is clamped instead.
        int asInt;  // GetInt with the default -5
        const char* logged;
    } cases[] = {
        {"big", 4294967346, INT_MAX, "settings: stored big 4294967346 is out of range, using 2147483647"},
        {"max", INT64_MAX, INT_MAX, "stored max 9223372036854775807 is out of range"},
        {"min", INT64_MIN, INT_MIN, "stored min -9223372036854775808 is out of range"},
        {"nan", std::nullopt, -5, "settings: stored nan is not a whole number ('NaN'); it counts as missing"},
        {"suffix", std::nullopt, -5, "stored suffix is not a whole number ('80abc')"},
        {"null", std::nullopt, -5, "stored null is not a whole number (NULL)"},
        {"huge", std::nullopt, -5, "stored huge is not a whole number ('-1.0e+20')"},
        {"half", std::nullopt, -5, "stored half is not a whole number ('2.5')"},
        {"blob", std::nullopt, -5, "stored blob is not a whole number (a blob of 2 bytes)"},
        {"plain", 7, 7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Settings::GetInt64(c.key), c.whole);
        EXPECT_EQ(Settings::HasKey(c.key), c.whole.has_value());
        // -5 is not stored under any key, so getting it back proves that the default was used.
        EXPECT_EQ(Settings::GetInt(c.key, -5), c.asInt);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
    }
    // Closing first lets any write that reading had caused reach the file before it is checked.
    Settings::Close();
    OtherProgram other(path);
    EXPECT_EQ(other.Value("suffix"), "80abc") << "nothing stored is rewritten by reading it";
}

TEST(Settings, OnlyADamagedFileIsMovedAsideAndEachFailureSaysWhatHappened) {
    SettingsScope scope;
    // Only the folder is wanted; TempFile creates it but no file named x.
    const std::string dir = fs::path(TempFile("x")).parent_path().string();
    const struct {
        const char* name;
        std::function<std::string()> make;  // returns the path to open
        DiskFault fault;
        std::string logged;
        bool movedAside;
    } cases[] = {
        {"not a database",
         [] {
             const std::string p = TempFile("junk.db");
             // The temporary stream closes at the end of this statement, so the bytes are in the
             // file before Settings opens it. They lack SQLite's header, which SQLite notices on
             // its first read, not on opening.
             std::ofstream(p, std::ios::binary)
                 << "this is not a database file, just garbage bytes................";
             return p;
         },
         DiskFault::None, "is damaged (file is not a database); moving it aside", true},
        {"missing folder", [&] { return dir + "/no-such-folder/settings.db"; }, DiskFault::None,
         "cannot open " + dir + "/no-such-folder/settings.db: the data folder is missing", false},
        {"read-only disk, no file yet", [] { return TempFile("ro.db"); }, DiskFault::ReadOnly,
         ": the disk is read-only", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.make();
        test::SetDiskFault(c.fault);
        SettingsOptions o;
        o.vfs = test::FaultVfsName();
        Log::Capture log;
        Settings::Open(path, o);
        // No fixture clears the fault in a plain TEST, and left set it would reach whatever runs
        // next.
        test::SetDiskFault(DiskFault::None);
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_FALSE(log.Contains("unreadable"));
        EXPECT_EQ(fs::exists(path + ".damaged"), c.movedAside);
        Settings::SetInt("CHECKIN_DONE", 1);
        Settings::Close();
        if (c.movedAside) {
            // Opened again so that the value comes from the new file and not from memory.
            ASSERT_TRUE(Settings::Open(path));
            EXPECT_TRUE(Settings::HasKey("CHECKIN_DONE")) << "a fresh file took the damaged one's place";
            Settings::Close();
        }
    }
}

}  // namespace
}  // namespace lh
