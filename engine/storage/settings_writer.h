#pragma once
// The queue between the game and the settings file. The main thread only ever adds changes
// and collects what happened; the file work (opening, the first read when it was not possible
// at start, writing) runs on a worker thread, or, in a build with no threads (the browser), in
// Poll() on the main thread between frames with no waiting on locks. A change that cannot be
// stored stays queued and is tried again every kRetrySeconds until it lands; a newer change of
// the same key replaces it.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/settings_file.h"

namespace lh {

class SettingsWriter {
public:
    static constexpr double kRetrySeconds = 0.5;
    // How long one write may wait for another program's lock on the worker thread.
    static constexpr int kWorkerBusyTimeoutMs = 200;

    struct Event {
        enum class Kind { Loaded, Landed, Failed, Note };
        Kind kind = Kind::Note;
        std::map<std::string, std::int64_t> values;  // Loaded: what the file holds
        StoreFailure failure;                        // Failed
        std::string note;                            // Note: a line for the log
    };

    // `loaded`: the file's values were already read (at start). `threaded`: a worker thread
    // does the file work; otherwise Poll() does.
    SettingsWriter(std::unique_ptr<SettingsFile> file, bool loaded, bool threaded);
    // Stops the worker; changes still queued are dropped (Flush first to keep them).
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void Enqueue(PendingWrite write);
    // Main thread, between frames: what happened since the last call, in order.
    std::vector<Event> Poll();
    // Blocks until every queued change has landed or `timeoutSeconds` passed; true when all
    // did. For quitting and for tools, never for a frame.
    bool Flush(double timeoutSeconds);
    std::size_t pendingCount();

private:
    bool Attempt();
    void Loop();
    void Post(Event e);

    std::unique_ptr<SettingsFile> file_;  // the worker's (or Poll's) alone
    bool loaded_;
    const bool threaded_;
    std::chrono::steady_clock::time_point nextAttempt_{};

    std::mutex mutex_;
    std::condition_variable wake_;     // the worker: new changes, a flush, or stop
    std::condition_variable settled_;  // Flush: a batch landed
    std::vector<PendingWrite> pending_;
    std::vector<Event> events_;
    bool stop_ = false;
    bool hurry_ = false;  // a flush waits: retry now
    std::thread thread_;
};

}  // namespace lh
