#include "engine/storage/settings.h"

#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/os/durable_sync.h"

namespace lh {

namespace {
sqlite3* gDb = nullptr;
std::string gPath;
std::map<std::string, int> gValues;
bool gTriedDefault = false;

bool Exec(const char* sql, std::string* error) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(gDb, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

bool LoadAll(std::string* error) {
    gValues.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(gDb, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(gDb);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        // A value that is not an integer reads as 0 rather than failing the whole store.
        gValues[k] = sqlite3_column_int(st, 1);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        if (error) *error = sqlite3_errstr(rc);
        return false;
    }
    return true;
}

void EnsureOpen() {
    if (gDb || gTriedDefault) return;
    gTriedDefault = true;
    Settings::Open(":memory:");
}
}  // namespace

bool Settings::OpenFile(const std::string& path, std::string* error) {
    if (sqlite3_open_v2(path.c_str(), &gDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        if (error) *error = gDb ? sqlite3_errmsg(gDb) : "cannot open";
        sqlite3_close(gDb);
        gDb = nullptr;
        return false;
    }
    sqlite3_busy_timeout(gDb, 2000);
    if (!Exec("PRAGMA synchronous=FULL", error) ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER "
              "NOT NULL)",
              error) ||
        !Exec("PRAGMA quick_check", error) || !LoadAll(error)) {
        sqlite3_close(gDb);
        gDb = nullptr;
        return false;
    }
    return true;
}

bool Settings::Open(const std::string& path) {
    Close();
    gTriedDefault = true;
    gPath = path;
    std::string error;
    if (OpenFile(path, &error)) return true;
    if (path == ":memory:") return false;
    Log::Line("settings: " + path + " is unreadable (" + error + "); moving it aside");
    std::error_code ec;
    std::string aside = path + ".damaged";
    for (int i = 1; std::filesystem::exists(aside, ec); ++i)
        aside = path + ".damaged." + std::to_string(i);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Line("settings: cannot move " + path + " aside (" + ec.message() + ")");
    } else {
        Log::Line("settings: damaged file kept as " + aside);
        for (const char* side : {"-journal", "-wal", "-shm"})
            std::filesystem::remove(path + side, ec);
    }
    if (OpenFile(path, &error)) return true;
    Log::Line("settings: cannot create " + path + " (" + error + "); keeping settings in memory");
    OpenFile(":memory:", &error);
    return false;
}

void Settings::Close() {
    if (gDb) sqlite3_close(gDb);
    gDb = nullptr;
    gValues.clear();
}

const std::string& Settings::path() { return gPath; }

bool Settings::HasKey(const std::string& key) {
    EnsureOpen();
    return gValues.count(key) > 0;
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    EnsureOpen();
    auto it = gValues.find(key);
    return it == gValues.end() ? defaultValue : it->second;
}

void Settings::SetInt(const std::string& key, int value) {
    EnsureOpen();
    gValues[key] = value;
    Trace::Emit("prefs", {{"key", key}, {"value", value}});
    if (!gDb) return;
    sqlite3_stmt* st = nullptr;
    // One statement in autocommit mode is one durable transaction.
    if (sqlite3_prepare_v2(gDb, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                           &st, nullptr) != SQLITE_OK) {
        Log::Line(std::string("settings: cannot write ") + key + ": " + sqlite3_errmsg(gDb));
        return;
    }
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, value);
    if (sqlite3_step(st) != SQLITE_DONE)
        Log::Line(std::string("settings: cannot write ") + key + ": " + sqlite3_errmsg(gDb));
    sqlite3_finalize(st);
    DurableSync::AfterWrite();
}

void Settings::DeleteKey(const std::string& key) {
    EnsureOpen();
    gValues.erase(key);
    if (!gDb) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(gDb, "DELETE FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK)
        return;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    DurableSync::AfterWrite();
}

const std::map<std::string, int>& Settings::All() {
    EnsureOpen();
    return gValues;
}

}  // namespace lh
