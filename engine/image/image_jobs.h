#pragma once
// Image work off the frame: decoding a download, re-encoding it and writing the cache file run
// on one worker thread, in the order asked; the main thread sees a job done only in Pump() (once
// a frame), as with HTTP completions, so a routine can `co_await WaitForDone(job)`. Without
// threads (the browser) Pump() runs one job a frame itself. A job's work must not touch game
// state or the log: it fills in its job and nothing else.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/os/platform.h"

namespace lh {

inline constexpr bool kImageJobsThread = Platform::HasThreads();

struct ImageJob {
    bool isDone = false;  // set in Pump(); the fields below are complete from then on
    bool ok = false;
    std::string error;  // why not, when !ok
    int width = 0, height = 0;
};

class ImageJobs {
public:
    explicit ImageJobs(bool threaded = kImageJobsThread);
    // Waits for the job running now; jobs not started are dropped and never marked done.
    ~ImageJobs();
    ImageJobs(const ImageJobs&) = delete;
    ImageJobs& operator=(const ImageJobs&) = delete;

    static ImageJobs& Shared();

    // Queues `work`, run with the job to fill in; main thread.
    std::shared_ptr<ImageJob> Start(std::function<void(ImageJob&)> work);
    // Main thread, once a frame: marks finished jobs done, in the order they were started.
    void Pump();
    // Blocks until every job started has finished its work (fixed-step runs, before a frame,
    // so a job lands at the same frame on any machine). Never for a real frame.
    void WaitUntilIdle();
    // Jobs started and not yet marked done.
    std::size_t outstanding();

private:
    struct Entry {
        std::shared_ptr<ImageJob> job;
        std::function<void(ImageJob&)> work;
        bool finished = false;
    };
    void Loop();
    void RunOne(Entry& e);

    const bool threaded_;
    std::mutex mutex_;
    std::condition_variable wake_, finishedChanged_;
    std::deque<std::shared_ptr<Entry>> entries_;  // in start order; done ones leave in Pump
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace lh
