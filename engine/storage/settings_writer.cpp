/*
 * Moves queued changes to the settings file and carries the results back as events. Enqueue
 * replaces the queued change of the same key, Attempt does one round of file work (open, first
 * load, write), and Poll hands over the events. Attempt runs from Loop on the worker, or from Poll
 * and Flush when there is no thread. mutex_ guards the queue, the events and the two flags; file_
 * and loaded_ are used without it, because after construction just one thread touches them.
 */
#include "engine/storage/settings_writer.h"

#include <algorithm>
#include <utility>

namespace lh {

namespace {
using Clock = std::chrono::steady_clock;
const auto kRetry = std::chrono::duration_cast<Clock::duration>(
    std::chrono::duration<double>(SettingsWriter::kRetrySeconds));
}  // namespace

SettingsWriter::SettingsWriter(std::unique_ptr<SettingsFile> file, bool loaded, bool threaded)
    : file_(std::move(file)), loaded_(loaded), threaded_(threaded) {
    // No thread may wait on a lock inside a frame; the worker may, briefly.
    file_->SetBusyTimeout(threaded_ ? kWorkerBusyTimeoutMs : 0);
    // Started last, once the busy timeout is set, because from here on the file belongs to the
    // worker.
    if (threaded_) thread_ = std::thread([this] { Loop(); });
}

SettingsWriter::~SettingsWriter() {
    if (thread_.joinable()) {
        {
            // Setting the flag under the lock keeps the worker from missing it between its check
            // of stop_ and its wait. A running Attempt is finished before join returns.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
}

void SettingsWriter::Enqueue(PendingWrite write) {
    {
        std::lock_guard lock(mutex_);
        auto same = [&](const PendingWrite& w) { return w.key == write.key; };
        pending_.erase(std::remove_if(pending_.begin(), pending_.end(), same), pending_.end());
        pending_.push_back(std::move(write));
    }
    // Lifts the retry pause in the build without a thread, so the next Poll tries at once.
    nextAttempt_ = {};
    wake_.notify_all();
}

void SettingsWriter::Post(Event e) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
}

std::size_t SettingsWriter::pendingCount() {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

// Returns true when the batch landed or nothing was queued, false when the caller should pause
// before trying again. The first load comes before the write, so Loaded reports what the file held
// before this run's changes.
bool SettingsWriter::Attempt() {
    auto failed = [this](const StoreFailure& f) {
        // A locked file keeps its connection; anything else is opened afresh on the next try,
        // so a disk that became writable again is seen without a restart.
        if (!f.busy()) file_->Close();
        Event e;
        e.kind = Event::Kind::Failed;
        e.failure = f;
        Post(std::move(e));
        return false;
    };
    auto damaged = [this](const StoreFailure& f) {
        file_->Close();
        Post({Event::Kind::Note, {}, {},
              "settings: " + file_->path() + " is damaged (" + f.detail + "); moving it aside"});
        Post({Event::Kind::Note, {}, {}, SettingsFile::MoveAside(file_->path())});
        // Nothing of it can be read: a fresh file starts with what this run holds.
        if (!loaded_) {
            loaded_ = true;
            Post({Event::Kind::Loaded, {}, {}, {}});
        }
        // The queue is untouched; the next attempt creates the fresh file and writes the changes
        // there.
        return false;
    };
    if (!file_->isOpen()) {
        const StoreFailure f = file_->Open();
        if (f.damaged()) return damaged(f);
        if (!f.ok()) return failed(f);
    }
    if (!loaded_) {
        Event e;
        e.kind = Event::Kind::Loaded;
        std::vector<std::string> notes;
        const StoreFailure f = file_->Load(e.values, notes);
        for (std::string& n : notes) Post({Event::Kind::Note, {}, {}, std::move(n)});
        if (f.damaged()) return damaged(f);
        if (!f.ok()) return failed(f);
        loaded_ = true;
        Post(std::move(e));
    }
    std::vector<PendingWrite> batch;
    {
        std::lock_guard lock(mutex_);
        // Works on a copy so the lock is free during the disk work and Enqueue does not wait for
        // it.
        batch = pending_;
    }
    if (batch.empty()) return true;
    const StoreFailure f = file_->Write(batch);
    if (!f.ok()) return failed(f);
    {
        std::lock_guard lock(mutex_);
        // Only what was written leaves the queue: a change made meanwhile is newer.
        auto landed = [&](const PendingWrite& w) {
            // The key alone is not enough: if "a" was written with sequence 5 and set again as 6
            // meanwhile, entry 6 stays for the next attempt.
            return std::any_of(batch.begin(), batch.end(), [&](const PendingWrite& b) {
                return b.key == w.key && b.sequence == w.sequence;
            });
        };
        pending_.erase(std::remove_if(pending_.begin(), pending_.end(), landed), pending_.end());
        events_.push_back({Event::Kind::Landed, {}, {}, {}});
    }
    settled_.notify_all();
    return true;
}

void SettingsWriter::Loop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // A file not read yet counts as work even with an empty queue, so loading is retried too.
        if (pending_.empty() && loaded_) {
            wake_.wait(lock);
            continue;
        }
        // Attempt locks mutex_ itself, and a std::mutex must not be locked twice by one thread.
        lock.unlock();
        const bool ok = Attempt();
        lock.lock();
        settled_.notify_all();
        if (!ok && !stop_) {
            // A new change does not cut this pause short, only stop or a waiting Flush does; the
            // change goes along with the next attempt.
            wake_.wait_for(lock, kRetry, [this] { return stop_ || hurry_; });
            hurry_ = false;
        }
    }
}

std::vector<SettingsWriter::Event> SettingsWriter::Poll() {
    if (!threaded_) {
        bool work;
        {
            std::lock_guard lock(mutex_);
            work = !pending_.empty() || !loaded_;
        }
        const auto now = Clock::now();
        // A failure at 10.0 s puts the next try at 10.5 s; success resets the time so later work
        // starts at once.
        if (work && now >= nextAttempt_) nextAttempt_ = Attempt() ? Clock::time_point{} : now + kRetry;
    }
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
}

bool SettingsWriter::Flush(double timeoutSeconds) {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(timeoutSeconds));
    if (!threaded_) {
        while (pendingCount() > 0 || !loaded_) {
            if (Attempt() && pendingCount() == 0) break;
            // Checked after an attempt, so even a timeout of zero tries once when there is work.
            // The retry pause of Poll is not applied here.
            if (Clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return pendingCount() == 0;
    }
    std::unique_lock lock(mutex_);
    // Ends a running retry pause early. Loop clears the flag after that pause, so further failures
    // wait the usual time again.
    hurry_ = true;
    wake_.notify_all();
    settled_.wait_until(lock, deadline, [this] { return pending_.empty(); });
    return pending_.empty();
}

}  // namespace lh
