#pragma once
// One SQLite connection to the stored-settings file: opening it, reading every stored value,
// writing a batch of changes as one durable transaction, and saying in plain words why any of
// that failed. Used by one thread at a time (the writer's, or the main thread in a build with no
// threads); it never logs itself, so a worker thread can use it: notes come back as text.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace lh {

// Why a step on the file failed; ok() when it did not.
struct StoreFailure {
    int code = 0;         // SQLite's primary result code (SQLITE_OK when nothing failed)
    int systemErrno = 0;  // the OS error behind it, when there was one
    std::string detail;   // SQLite's own message

    bool ok() const { return code == 0; }
    // Another program holds the file: wait and try again, never a reason to touch the file.
    bool busy() const;
    // The file is really damaged (corrupt, or not a database at all).
    bool damaged() const;
    // What happened, for the player and the log: "the disk is full", "the disk is read-only"...
    std::string Reason() const;
};

// One change waiting to be stored: a value, a value only if the key has none yet, or a delete.
struct PendingWrite {
    std::string key;
    std::optional<std::int64_t> value;  // nothing: delete the key
    bool onlyIfMissing = false;
    std::uint64_t sequence = 0;  // order of the request; a later request for the key replaces it
};

class SettingsFile {
public:
    // `vfs` names an SQLite VFS (empty: the default one; tests inject faults through their own).
    SettingsFile(std::string path, std::string vfs, int busyTimeoutMs);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Opens the connection (if it is not open) and makes sure the table exists. A file that
    // cannot be written is opened read-only, so its values can still be read.
    StoreFailure Open();
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    bool readOnly() const;
    // How long one step may wait for another program's lock (0: not at all).
    void SetBusyTimeout(int ms);

    // Reads every stored value. A value that is not an integer is left out (it counts as
    // missing) with a note naming the key and the stored text.
    StoreFailure Load(std::map<std::string, std::int64_t>& values, std::vector<std::string>& notes);
    // Stores `batch` in one transaction: all of it lands, or none of it.
    StoreFailure Write(const std::vector<PendingWrite>& batch);

    const std::string& path() const { return path_; }

    // Reads the values of a file that cannot be opened for writing (a full disk refuses even
    // the side files a write-ahead log needs): the file as last checkpointed, read-only, with
    // no lock and no side file. Changes still waiting in its log are not seen.
    static StoreFailure ReadSnapshot(const std::string& path, const std::string& vfs,
                                     std::map<std::string, std::int64_t>& values,
                                     std::vector<std::string>& notes);

    // Renames a damaged file to PATH.damaged (or .damaged.N), and its journal and write-ahead
    // log with it, so nothing of it is lost and nothing of it is replayed into a fresh file.
    // Returns a note saying what was done.
    static std::string MoveAside(const std::string& path);

private:
    StoreFailure Failure(int rc) const;
    StoreFailure Exec(const char* sql);

    std::string path_;
    std::string vfs_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
};

}  // namespace lh
