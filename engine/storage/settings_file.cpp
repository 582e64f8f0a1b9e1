/*
 * Wraps one SQLite connection to the prefs table behind calls that report failure as a
 * StoreFailure value. Open must succeed before Load or Write, because those two use the handle
 * unchecked, and it closes the handle again on each failure, so isOpen() afterwards means the file
 * passed its checks. Failure turns SQLite's last error into that value and has to run while the
 * handle is still open. ReadSnapshot and MoveAside are static and work on a path without an open
 * SettingsFile.
 */
#include "engine/storage/settings_file.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "engine/os/platform.h"

namespace lh {

namespace {

// Prints a stored value that is not an integer the way it is stored.
std::string StoredText(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_NULL: return "NULL";
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(sqlite3_column_bytes(st, column)) + " bytes";
        default: {
            // Text and fractional numbers both end up here, since SQLite converts the value to
            // text on request: a stored 1.5 prints as '1.5'.
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
            return "'" + std::string(t ? t : "") + "'";
        }
    }
}

}  // namespace

bool StoreFailure::busy() const { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

bool StoreFailure::damaged() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

std::string StoreFailure::Reason() const {
    // The OS error is looked at along with SQLite's code because one cause can surface under
    // several codes: a write that fails with SQLITE_IOERR and ENOSPC reads as a full disk, not as
    // a general disk error. The specific causes therefore come before the general ones below.
    if (code == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
        return "the disk is full";
    if (code == SQLITE_READONLY || systemErrno == EROFS) return "the disk is read-only";
    if (systemErrno == EACCES || systemErrno == EPERM || code == SQLITE_PERM)
        return "the data folder may not be written";
    if (busy()) return "the settings file is in use by another program";
    if (damaged()) return "the settings file is damaged";
    if (code == SQLITE_CANTOPEN && systemErrno == ENOENT) return "the data folder is missing";
    if (code == SQLITE_CANTOPEN) return "the settings file cannot be opened";
    if (code == SQLITE_IOERR) return "the disk reported an error";
    // Codes without wording of their own fall back to SQLite's generic English text.
    return sqlite3_errstr(code);
}

SettingsFile::SettingsFile(std::string path, std::string vfs, int busyTimeoutMs)
    : path_(std::move(path)), vfs_(std::move(vfs)), busyTimeoutMs_(busyTimeoutMs) {}

SettingsFile::~SettingsFile() { Close(); }

StoreFailure SettingsFile::Failure(int rc) const {
    StoreFailure f;
    // Extended codes keep the primary code in their low byte, and busy(), damaged() and Reason()
    // compare primary codes only. SQLITE_IOERR_WRITE, for example, is 778, and 778 & 0xff gives
    // 10, SQLITE_IOERR.
    f.code = rc & 0xff;
    if (db_) {
        f.systemErrno = sqlite3_system_errno(db_);
        f.detail = sqlite3_errmsg(db_);
    } else {
        f.detail = sqlite3_errstr(rc);
    }
    return f;
}

StoreFailure SettingsFile::Exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? StoreFailure{} : Failure(rc);
}

void SettingsFile::SetBusyTimeout(int ms) {
    busyTimeoutMs_ = ms;
    // With no connection yet the value is only remembered; Open applies it to the new handle.
    if (db_) sqlite3_busy_timeout(db_, ms);
}

bool SettingsFile::readOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

StoreFailure SettingsFile::Open() {
    if (db_) return {};
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   vfs_.empty() ? nullptr : vfs_.c_str());
    auto fail = [this](StoreFailure f) {
        // The failure was built by the caller before this runs, so closing the handle here cannot
        // lose its message or OS error.
        Close();
        return f;
    };
    // SQLite usually hands back a handle even when opening fails; it carries the error details and
    // still has to be closed, which fail does.
    if (rc != SQLITE_OK) return fail(Failure(rc));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // FULL makes SQLite sync at each commit, which Write relies on when it reports a batch as
    // stored.
    if (StoreFailure f = Exec("PRAGMA synchronous=FULL"); !f.ok()) return fail(f);

    // Is the table there? The first read also tells a damaged or a locked file.
    sqlite3_stmt* st = nullptr;
    int step = sqlite3_prepare_v2(
        db_, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'", -1, &st,
        nullptr);
    bool hasTable = false;
    if (step == SQLITE_OK) {
        step = sqlite3_step(st);
        if (step == SQLITE_ROW) hasTable = sqlite3_column_int(st, 0) > 0;
    }
    sqlite3_finalize(st);
    // A count query gives exactly one row, even for an empty file, so anything other than
    // SQLITE_ROW is a real failure.
    if (step != SQLITE_ROW) return fail(Failure(step));

    // A damaged page can hide behind a readable first page.
    st = nullptr;
    step = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    std::string verdict;
    if (step == SQLITE_OK && (step = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        verdict = t ? t : "";
    }
    sqlite3_finalize(st);
    if (step != SQLITE_ROW) return fail(Failure(step));
    // quick_check runs without an SQLite error even when it finds damage and describes the problem
    // in its rows, so the first row is turned into SQLITE_CORRUPT here. A sound file gives the
    // single row "ok".
    if (verdict != "ok") {
        StoreFailure f;
        f.code = SQLITE_CORRUPT;
        f.detail = verdict;
        return fail(f);
    }

    if (readOnly()) return {};  // its values can still be read; writes will say why they fail
    // A write-ahead log lets this file be read while another program writes it, and keeps one
    // commit durable. Where the mode cannot be changed now (the file is in use), it stays.
    // Without shared file maps (the browser) a rollback journal keeps every commit in the file.
    Exec(Platform::HasSharedFileMaps() ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    if (!hasTable) {
        StoreFailure f =
            Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER "
                 "NOT NULL)");
        if (!f.ok()) return fail(f);
    }
    return {};
}

void SettingsFile::Close() {
    // Safe on a connection that was never opened or is already closed, so the failure paths and
    // the destructor can both call it.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

StoreFailure SettingsFile::Load(std::map<std::string, std::int64_t>& values,
                                std::vector<std::string>& notes) {
    values.clear();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        // A read-only file that never got its table simply holds nothing yet.
        if (readOnly() && std::string(sqlite3_errmsg(db_)).find("no such table") == 0) return {};
        return Failure(rc);
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // A key that cannot be read as text is skipped, as a std::string cannot be built from
        // null.
        if (!k) continue;
        if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
            values[k] = sqlite3_column_int64(st, 1);
        } else {
            notes.push_back(std::string("settings: stored ") + k + " is not a whole number (" +
                            StoredText(st, 1) + "); it counts as missing");
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        // A read that breaks off halfway must not pass for the whole store, so the rows gathered
        // so far are dropped.
        values.clear();
        return Failure(rc);
    }
    return {};
}

StoreFailure SettingsFile::Write(const std::vector<PendingWrite>& batch) {
    if (batch.empty()) return {};
    // IMMEDIATE takes the write lock up front, so another program's lock shows up here, before a
    // row has changed, rather than in the middle of the batch.
    if (StoreFailure f = Exec("BEGIN IMMEDIATE"); !f.ok()) return f;
    auto rollback = [this](StoreFailure f) {
        // Some errors, a full disk among them, can make SQLite roll back by itself. Autocommit is
        // then on again and a second ROLLBACK would fail. A COMMIT refused as busy leaves the
        // transaction open, and this ends it.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return f;
    };
    for (const PendingWrite& w : batch) {
        const char* sql = !w.value          ? "DELETE FROM prefs WHERE key = ?1"
                          : w.onlyIfMissing ? "INSERT OR IGNORE INTO prefs (key, value) VALUES (?1, ?2)"
                                            : "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
            sqlite3_bind_text(st, 1, w.key.c_str(), -1, SQLITE_TRANSIENT);
            if (w.value) sqlite3_bind_int64(st, 2, *w.value);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE && rc != SQLITE_OK) return rollback(Failure(rc));
    }
    if (StoreFailure f = Exec("COMMIT"); !f.ok()) return rollback(f);
    return {};
}

StoreFailure SettingsFile::ReadSnapshot(const std::string& path, const std::string& vfs,
                                        std::map<std::string, std::int64_t>& values,
                                        std::vector<std::string>& notes) {
    std::string uri = "file:";
    for (const char c : path) {
        // These three characters have a meaning in a URI and would cut or alter the path, so they
        // become percent escapes: '?' is 0x3F, its high half 3 and low half F, giving "%3F".
        if (c == '?' || c == '#' || c == '%') {
            static const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(c >> 4) & 0xF];
            uri += kHex[c & 0xF];
        } else {
            uri += c;
        }
    }
    // immutable tells SQLite that the file will not change, so it skips locking and ignores the
    // write-ahead log.
    uri += "?immutable=1";
    SettingsFile snapshot(uri, vfs, 0);
    // The handle goes straight into the local object, bypassing Open with its checks and its table
    // creation; the destructor closes it on both returns.
    const int rc = sqlite3_open_v2(uri.c_str(), &snapshot.db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                   vfs.empty() ? nullptr : vfs.c_str());
    if (rc != SQLITE_OK) return snapshot.Failure(rc);
    return snapshot.Load(values, notes);
}

std::string SettingsFile::MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path + ".damaged";
    // Takes the first free name, so an earlier damaged copy is not overwritten: with .damaged and
    // .damaged.1 present, the new one becomes .damaged.2.
    for (int i = 1; fs::exists(aside, ec); ++i) aside = path + ".damaged." + std::to_string(i);
    fs::rename(path, aside, ec);
    if (ec) return "settings: cannot move " + path + " aside (" + ec.message() + ")";
    // Its journal belongs to it: replayed into a fresh file it would damage that one too.
    for (const char* side : {"-journal", "-wal"})
        if (fs::exists(path + side, ec)) fs::rename(path + side, aside + side, ec);
    return "settings: the damaged file is kept as " + aside;
}

}  // namespace lh
