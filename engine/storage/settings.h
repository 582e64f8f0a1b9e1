#pragma once
// Stored settings: a persistent key-value store of integers on SQLite, one file in the
// persistent data folder, and the one interface every stored write goes through.
//
// Reads come from memory and always see the values written, at once. Writes are queued and
// stored off the frame (SettingsWriter): the frame never waits on the disk or on another
// program's lock. A change that cannot be stored (full or read-only disk, a locked file) is
// kept and tried again until it lands or the game quits (Close flushes), and the listeners hear
// that saving failed; what was stored before is never touched. Main thread only, Pump() once a
// frame. A file that is really damaged is moved aside and replaced by a fresh one; a file that
// is only in use by another program is waited for and never moved.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/os/platform.h"

namespace lh {

inline constexpr bool kSettingsWriterThread = Platform::HasThreads();

struct SettingsOptions {
    // The file work runs on a worker thread; without one (a platform with no threads) Pump()
    // does it between frames.
    bool writerThread = kSettingsWriterThread;
    // The SQLite VFS to open the file through (empty: the platform's; tests inject faults).
    std::string vfs;
    // At start, how long to wait for another program's lock before going on with the defaults
    // (the file is read as soon as it is free).
    double startBusyWaitSeconds = 1.0;
};

// What listeners hear, on the main thread, from Pump().
enum class SettingsEvent {
    Landed,      // queued changes were stored (the browser syncs its file system here)
    Loaded,      // the file could be read only after start; its values are in now
    CannotSave,  // saving started failing (or failing for a new reason); see savingProblem()
};

class Settings {
public:
    // Opens (or creates) the store at `path`; ":memory:" keeps it in memory. Returns whether
    // the stored values could be read now; otherwise the run starts with the defaults and the
    // file is read (and written) as soon as it can be.
    static bool Open(const std::string& path, const SettingsOptions& options = {});
    // Stores what is still queued (waiting up to kQuitFlushSeconds), then closes.
    static void Close();
    static constexpr double kQuitFlushSeconds = 3.0;
    static const std::string& path();

    static bool HasKey(const std::string& key);
    // The stored integer, whole; nothing when the key is missing or its value is not an integer.
    static std::optional<std::int64_t> GetInt64(const std::string& key);
    // The stored value clamped to int (logged once with the real value), else `defaultValue`.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    // Stores `value` only when the key has no value (in memory or, once read, in the file).
    static void SetDefaultInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static const std::map<std::string, std::int64_t>& All();

    // Main thread, once a frame: hands over what the file work did, runs the listeners.
    static void Pump();
    // Blocks until everything queued is stored or `timeoutSeconds` pass (tools, quitting).
    static bool Flush(double timeoutSeconds);
    // Changes not stored yet.
    static std::size_t unsavedCount();

    // Why changes cannot be saved right now, in words for the player ("the disk is full").
    static std::optional<std::string> savingProblem();
    // How many times saving has started failing in this run; the notice shows each one once.
    static int savingProblemCount();
    // A lock held this long by another program counts as a failure to save.
    static constexpr double kBusyProblemSeconds = 5.0;

    static int AddListener(std::function<void(SettingsEvent)> listener);
    static void RemoveListener(int id);
};

// A store of its own for the scope's lifetime: from its start every Settings call works on a
// new, closed store (opened in memory on first use, or by Open), listeners included; at its end
// that store is closed, flushing what is queued, and the one before it is current again.
// The app's context holds one for the run, a test's context one for the test.
class SettingsScope {
public:
    SettingsScope();
    ~SettingsScope();
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lh
