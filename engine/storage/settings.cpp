/*
 * Keeps integer settings in a map in memory and hands changes to a writer that saves them to a
 * file. Reads are answered from the map; a set or delete alters the map at once and then queues a
 * numbered change. What the writer reports back (values read late, changes saved, failures) takes
 * effect when Pump polls it, so Pump has to run regularly; Flush and Close run it too. If nothing
 * was opened before the first read or change, an in-memory store is opened.
 */
#include "engine/storage/settings.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <set>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scoped_state.h"
#include "engine/core/trace.h"
#include "engine/os/durable_sync.h"
#include "engine/storage/settings_writer.h"

namespace lh {

namespace {

using Clock = std::chrono::steady_clock;
// How often the start waits for another program's lock to pass, each try this long.
constexpr int kStartBusyStepMs = 50;
// A damaged file is moved aside at most this many times in one open.
constexpr int kMaxMoveAside = 2;

struct Store {
    std::string path;
    std::map<std::string, std::int64_t> values;
    // Keys given a value or deleted in this run: their own value wins over a late read.
    std::set<std::string> changedThisRun;
    std::unique_ptr<SettingsWriter> writer;
    // Goes up by one with each queued change and is not reset by Close.
    std::uint64_t sequence = 0;
    // Set by every Open, and left set by Close, so EnsureOpen opens the in-memory store only if no
    // Open came before.
    bool triedDefault = false;

    // The reason last reported; empty again once a save lands or the store is closed.
    std::optional<std::string> problem;
    int problemCount = 0;
    // Time of the first busy failure since the last landed save.
    std::optional<Clock::time_point> busySince;
    std::set<std::string> clampLogged;

    std::map<int, std::function<void(SettingsEvent)>> listeners;
    int nextListener = 1;
};

Store& S() { return ScopedState<Store>::Current(); }

void EnsureOpen() {
    if (S().writer || S().triedDefault) return;
    SettingsOptions memory;
    memory.writerThread = false;
    Settings::Open(":memory:", memory);
}

void Notify(SettingsEvent e) {
    // A listener may remove itself.
    const auto listeners = S().listeners;
    // Walking the copy keeps the loop valid when a call adds or removes listeners. One removed by
    // an earlier listener still gets this event; one added waits for the next.
    for (const auto& [id, fn] : listeners)
        if (fn) fn(e);
}

// An empty `value` stands for a deletion. With no writer, as after Close, the change stays in the
// map alone.
void Enqueue(const std::string& key, std::optional<std::int64_t> value, bool onlyIfMissing) {
    if (S().writer) S().writer->Enqueue({key, value, onlyIfMissing, ++S().sequence});
}

void OnFailed(const StoreFailure& f) {
    Store& s = S();
    if (f.busy()) {
        const auto now = Clock::now();
        if (!s.busySince) {
            s.busySince = now;
            Log::Line("settings: " + s.path +
                      " is in use by another program; changes wait until it is free");
        }
        // A short lock is normal, so it becomes a problem only after lasting kBusyProblemSeconds;
        // other failures are reported at once.
        if (now - *s.busySince < std::chrono::duration<double>(Settings::kBusyProblemSeconds))
            return;
    }
    const std::string reason = f.Reason();
    if (s.problem == reason) return;
    Log::Line("settings: cannot save to " + s.path + ": " + reason + " (" + f.detail +
              "); the changes are kept and saved as soon as it works");
    // Counts spells of trouble, not failures: reasons A, A, B with no save between them raise the
    // count by one but notify twice, for the first A and for B.
    if (!s.problem) ++s.problemCount;
    s.problem = reason;
    Notify(SettingsEvent::CannotSave);
}

}  // namespace

// Returns whether the stored values were read. Even on false a writer is in place, so settings can
// be read and changed as usual.
bool Settings::Open(const std::string& path, const SettingsOptions& options) {
    // Saves what the previous store still has queued and empties the map before the new file is
    // read into it.
    Close();
    Store& s = S();
    s.triedDefault = true;
    s.path = path;
    auto file = std::make_unique<SettingsFile>(path, options.vfs, kStartBusyStepMs);
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(
                                                 options.startBusyWaitSeconds));
    bool loaded = false, waitLogged = false;
    StoreFailure f;
    // Leaves by `break` alone. Two damaged files are moved aside; a third damaged result fails the
    // count test and ends the loop.
    for (int movedAside = 0;;) {
        f = file->Open();
        std::vector<std::string> notes;
        if (f.ok()) f = file->Load(s.values, notes);
        for (const std::string& n : notes) Log::Line(n);
        if (f.ok()) {
            loaded = true;
            break;
        }
        // Closed before the file is moved or tried again.
        file->Close();
        if (f.damaged() && movedAside++ < kMaxMoveAside) {
            // Only a file SQLite itself calls damaged; a locked or unwritable one is left be.
            Log::Line("settings: " + path + " is damaged (" + f.detail + "); moving it aside");
            Log::Line(SettingsFile::MoveAside(path));
            continue;
        }
        // The deadline is checked before each sleep: a wait of 1 second allows at most 20 sleeps
        // of 50 ms, fewer when the tries themselves take time.
        if (f.busy() && Clock::now() < deadline) {
            if (!waitLogged)
                Log::Line("settings: " + path + " is in use by another program; waiting for it");
            waitLogged = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(kStartBusyStepMs));
            continue;
        }
        break;
    }
    if (!loaded && !f.busy() && !f.damaged()) {
        // The file may still be readable as it is: the run goes on with its values, and
        // writes wait until the file can be written.
        std::vector<std::string> notes;
        if (SettingsFile::ReadSnapshot(path, options.vfs, s.values, notes).ok()) {
            for (const std::string& n : notes) Log::Line(n);
            Log::Line("settings: cannot open " + path + " for writing: " + f.Reason() + " (" +
                      f.detail + "); its values are read, changes are kept and saved once it "
                      "works");
            // `true` tells the writer that the values are already read, though the file could not
            // be opened for writing.
            s.writer = std::make_unique<SettingsWriter>(std::move(file), true, options.writerThread);
            return true;
        }
        // Drops anything a failed read left behind, so the run starts from the defaults.
        s.values.clear();
    }
    if (!loaded && f.busy())
        Log::Line("settings: " + path +
                  " is still in use by another program; starting with the defaults and reading "
                  "it as soon as it is free (nothing is moved or deleted)");
    else if (!loaded)
        Log::Line("settings: cannot open " + path + ": " + f.Reason() + " (" + f.detail +
                  "); starting with the defaults, changes are kept and saved once it works");
    // The writer takes over the file even when loading failed; the values then arrive later as a
    // Loaded event in Pump.
    s.writer = std::make_unique<SettingsWriter>(std::move(file), loaded, options.writerThread);
    return loaded;
}

struct SettingsScope::Impl {
    ScopedState<Store> store;
};

SettingsScope::SettingsScope() : impl_(std::make_unique<Impl>()) {}

SettingsScope::~SettingsScope() {
    // Close works on the current store, so this scope's own store must be the current one while it
    // runs.
    impl_->store.WhileCurrent([] { Settings::Close(); });
}

void Settings::Close() {
    Store& s = S();
    if (s.writer) {
        if (!s.writer->Flush(kQuitFlushSeconds)) {
            // Takes in the latest failure first, so that the line below can give its reason.
            Pump();
            Log::Line("settings: " + std::to_string(s.writer->pendingCount()) +
                      " changes could not be saved to " + s.path + " before quitting" +
                      (s.problem ? ": " + *s.problem : std::string()));
        }
        // Events not yet polled would be lost with the writer.
        Pump();
        s.writer.reset();
    }
    s.values.clear();
    // Keys left here would keep the next file's late values out. Listeners and the problem count
    // outlive the close.
    s.changedThisRun.clear();
    s.problem.reset();
    s.busySince.reset();
    s.clampLogged.clear();
}

const std::string& Settings::path() { return S().path; }

bool Settings::HasKey(const std::string& key) {
    EnsureOpen();
    return S().values.count(key) > 0;
}

std::optional<std::int64_t> Settings::GetInt64(const std::string& key) {
    EnsureOpen();
    auto it = S().values.find(key);
    if (it == S().values.end()) return std::nullopt;
    return it->second;
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    const std::optional<std::int64_t> stored = GetInt64(key);
    if (!stored) return defaultValue;
    // A stored 3000000000 is returned as 2147483647; the map and the file keep the larger number.
    // `insert` succeeds once per key, so repeated reads log once.
    const std::int64_t clamped = std::clamp<std::int64_t>(*stored, INT_MIN, INT_MAX);
    if (clamped != *stored && S().clampLogged.insert(key).second)
        Log::Line("settings: stored " + key + " " + std::to_string(*stored) +
                  " is out of range, using " + std::to_string(clamped));
    return static_cast<int>(clamped);
}

void Settings::SetInt(const std::string& key, int value) {
    EnsureOpen();
    S().values[key] = value;
    S().changedThisRun.insert(key);
    S().clampLogged.erase(key);
    Trace::Emit("prefs", {{"key", key}, {"value", value}});
    Enqueue(key, value, false);
}

// Leaves the key out of changedThisRun, so a stored value read late still wins: with default 5 and
// 8 in the file, Loaded puts 8 in the map, where SetInt's 5 would have stayed.
void Settings::SetDefaultInt(const std::string& key, int value) {
    EnsureOpen();
    if (S().values.count(key)) return;
    S().values[key] = value;
    Trace::Emit("prefs", {{"key", key}, {"value", value}});
    Enqueue(key, value, true);
}

void Settings::DeleteKey(const std::string& key) {
    EnsureOpen();
    S().values.erase(key);
    // Without this a late read would bring the deleted key back. The deletion is queued even for a
    // key not in the map, as the file may hold one not read yet.
    S().changedThisRun.insert(key);
    Enqueue(key, std::nullopt, false);
}

// Refers to the live map, so later changes show through it.
const std::map<std::string, std::int64_t>& Settings::All() {
    EnsureOpen();
    return S().values;
}

void Settings::Pump() {
    Store& s = S();
    if (!s.writer) return;
    for (SettingsWriter::Event& e : s.writer->Poll()) {
        switch (e.kind) {
            case SettingsWriter::Event::Kind::Note: Log::Line(e.note); break;
            case SettingsWriter::Event::Kind::Loaded:
                // Merges rather than replaces: keys the file lacks keep their values from this
                // run.
                for (auto& [key, value] : e.values)
                    if (!s.changedThisRun.count(key)) s.values[key] = value;
                Log::Line("settings: " + s.path + " is read now; its values are in use");
                Notify(SettingsEvent::Loaded);
                break;
            case SettingsWriter::Event::Kind::Landed:
                DurableSync::AfterWrite();
                if (s.problem) Log::Line("settings: saving works again; every change is stored");
                s.problem.reset();
                // The next lock gets its full waiting time again.
                s.busySince.reset();
                Notify(SettingsEvent::Landed);
                break;
            case SettingsWriter::Event::Kind::Failed: OnFailed(e.failure); break;
        }
    }
}

bool Settings::Flush(double timeoutSeconds) {
    if (!S().writer) return true;
    const bool all = S().writer->Flush(timeoutSeconds);
    // Lets the caller see the outcome on return, through savingProblem and the listeners.
    Pump();
    return all;
}

std::size_t Settings::unsavedCount() { return S().writer ? S().writer->pendingCount() : 0; }

std::optional<std::string> Settings::savingProblem() { return S().problem; }

int Settings::savingProblemCount() { return S().problemCount; }

// Ids start at 1 and are not reused, so an old id cannot remove a newer listener.
int Settings::AddListener(std::function<void(SettingsEvent)> listener) {
    const int id = S().nextListener++;
    S().listeners[id] = std::move(listener);
    return id;
}

void Settings::RemoveListener(int id) { S().listeners.erase(id); }

}  // namespace lh
