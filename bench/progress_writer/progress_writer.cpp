// progress_writer: the saved-progress writes of the game, as fast as the store takes them, for
// bench/durability to kill at random moments. "progress_writer DIR FIRST" stores
// "Last_LevelPROG" = FIRST, FIRST+1, ... in DIR/settings.db and prints "saved N" once each
// write is on disk; "progress_writer --read DIR" prints the stored value (-1 when missing).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/storage/settings.h"

namespace {
constexpr const char* kProgressKey = "Last_LevelPROG";
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--read") {
        lh::Settings::Open(std::string(argv[2]) + "/settings.db");
        std::printf("%lld\n",
                    static_cast<long long>(lh::Settings::GetInt64(kProgressKey).value_or(-1)));
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: progress_writer DIR FIRST | progress_writer --read DIR\n");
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
