// progress_writer: the saved-progress writes of the game through its stored settings, for
// bench/durability.
//   progress_writer DIR FIRST          stores "Last_LevelPROG" = FIRST, FIRST+1, ... in
//                                      DIR/settings.db as fast as they land, printing "saved N"
//                                      once each is on disk (the bench kills it at random)
//   progress_writer --read DIR         prints the stored value (-1 when missing)
//   progress_writer --hold DIR SECONDS another program: holds the file with BEGIN EXCLUSIVE
//   progress_writer --frames DIR SECONDS [--full FROM TO]
//                                      a 60 Hz frame loop that stores the frame number every
//                                      tenth frame and pumps the store, as the game does; with
//                                      --full the disk is full from FROM to TO seconds. Prints
//                                      the longest frame's work, the notices the player would
//                                      get, and the last value written; exits 1 when that value
//                                      is not stored in the end.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/storage/settings.h"
#include "tests/engine/storage/fault_vfs.h"

namespace {

constexpr const char* kProgressKey = "Last_LevelPROG";
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesPerWrite = 10;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

int Hold(const std::string& dir, double seconds) {
    sqlite3* db = nullptr;
    if (sqlite3_open((dir + "/settings.db").c_str(), &db) != SQLITE_OK) return 1;
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "hold: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}

int Frames(const std::string& dir, double seconds, double fullFrom, double fullTo) {
    lh::SettingsOptions options;
    options.vfs = lh::test::FaultVfsName();
    lh::Settings::Open(dir + "/settings.db", options);
    int notices = 0;
    lh::Settings::AddListener([&](lh::SettingsEvent e) {
        if (e == lh::SettingsEvent::CannotSave) ++notices;
    });
    const auto start = Clock::now();
    double longestMs = 0;
    int frame = 0, lastWritten = -1;
    for (; SecondsSince(start) < seconds; ++frame) {
        const double now = SecondsSince(start);
        lh::test::SetDiskFault(now >= fullFrom && now < fullTo ? lh::test::DiskFault::Full
                                                               : lh::test::DiskFault::None);
        const auto work = Clock::now();
        if (frame % kFramesPerWrite == 0) {
            lastWritten = frame;
            lh::Settings::SetInt(kProgressKey, frame);
        }
        lh::Settings::Pump();
        longestMs = std::max(longestMs, SecondsSince(work) * 1000.0);
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds));
    }
    lh::test::SetDiskFault(lh::test::DiskFault::None);
    const bool flushed = lh::Settings::Flush(10.0);
    lh::Settings::Close();
    std::printf("frames %d longest_frame_ms %.2f notices %d last_written %d flushed %s\n", frame,
                longestMs, notices, lastWritten, flushed ? "yes" : "no");
    return flushed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && mode == "--read") {
        lh::Settings::Open(std::string(argv[2]) + "/settings.db");
        std::printf("%lld\n",
                    static_cast<long long>(lh::Settings::GetInt64(kProgressKey).value_or(-1)));
        return 0;
    }
    if (argc == 4 && mode == "--hold") return Hold(argv[2], std::atof(argv[3]));
    if ((argc == 4 || argc == 7) && mode == "--frames") {
        const bool full = argc == 7 && std::string(argv[4]) == "--full";
        return Frames(argv[2], std::atof(argv[3]), full ? std::atof(argv[5]) : -1,
                      full ? std::atof(argv[6]) : -1);
    }
    if (argc != 3 || mode.rfind("--", 0) == 0) {
        std::fprintf(stderr,
                     "usage: progress_writer DIR FIRST | --read DIR | --hold DIR SECONDS | "
                     "--frames DIR SECONDS [--full FROM TO]\n");
        return 2;
    }
    lh::Settings::Open(std::string(argv[1]) + "/settings.db");
    for (int value = std::atoi(argv[2]);; ++value) {
        lh::Settings::SetInt(kProgressKey, value);
        // Saved means on disk: the write goes through the game's queue and lands first.
        if (!lh::Settings::Flush(10.0)) return 1;
        std::printf("saved %d\n", value);
        std::fflush(stdout);
    }
}
