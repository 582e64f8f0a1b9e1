/*
 * Queues closures and runs them one at a time in start order, on a worker thread or inside the
 * caller's own calls. An entry stays queued while it runs and is flagged finished under the mutex
 * afterwards; Pump then takes it off the front and sets isDone. The work itself runs with the
 * mutex released, so Start and Pump never wait for a slow job.
 */
#include "engine/image/image_jobs.h"

namespace lh {

ImageJobs::ImageJobs(bool threaded) : threaded_(threaded) {
    if (threaded_) worker_ = std::thread([this] { Loop(); });
}

ImageJobs::~ImageJobs() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot check stop_, miss the notify and then sleep for
        // good.
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

ImageJobs& ImageJobs::Shared() {
    static ImageJobs jobs;
    return jobs;
}

std::shared_ptr<ImageJob> ImageJobs::Start(std::function<void(ImageJob&)> work) {
    auto entry = std::make_shared<Entry>();
    entry->job = std::make_shared<ImageJob>();
    entry->work = std::move(work);
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    }
    wake_.notify_all();
    return entry->job;
}

void ImageJobs::RunOne(Entry& e) {
    // The job is filled in here and read by the main thread only after Pump marks it done.
    if (e.work) e.work(*e.job);
    // Frees whatever the closure captured now, not when the entry leaves the queue.
    e.work = nullptr;
}

void ImageJobs::Loop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // A shared copy keeps the entry alive while the mutex is released and the deque may
        // change.
        std::shared_ptr<Entry> next;
        for (auto& e : entries_)
            if (!e->finished) {
                next = e;
                break;
            }
        if (!next) {
            wake_.wait(lock);
            continue;
        }
        lock.unlock();
        RunOne(*next);
        lock.lock();
        next->finished = true;
        finishedChanged_.notify_all();
    }
}

void ImageJobs::Pump() {
    if (!threaded_) {
        // One job a frame: the page has no other thread to give it to.
        std::shared_ptr<Entry> next;
        {
            std::lock_guard lock(mutex_);
            for (auto& e : entries_)
                if (!e->finished) {
                    next = e;
                    break;
                }
        }
        if (next) {
            RunOne(*next);
            std::lock_guard lock(mutex_);
            next->finished = true;
        }
    }
    std::vector<std::shared_ptr<Entry>> done;
    {
        std::lock_guard lock(mutex_);
        // Stops at the first unfinished entry, so isDone is set in start order.
        while (!entries_.empty() && entries_.front()->finished) {
            done.push_back(entries_.front());
            entries_.pop_front();
        }
    }
    for (auto& e : done) e->job->isDone = true;
}

// Leaves isDone alone: a Pump must still follow.
void ImageJobs::WaitUntilIdle() {
    if (!threaded_) {
        for (;;) {
            std::shared_ptr<Entry> next;
            {
                std::lock_guard lock(mutex_);
                for (auto& e : entries_)
                    if (!e->finished) {
                        next = e;
                        break;
                    }
            }
            if (!next) return;
            RunOne(*next);
            std::lock_guard lock(mutex_);
            next->finished = true;
        }
    }
    std::unique_lock lock(mutex_);
    finishedChanged_.wait(lock, [this] {
        for (auto& e : entries_)
            if (!e->finished) return false;
        return true;
    });
}

std::size_t ImageJobs::outstanding() {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace lh
