// lullaby: the game's executable. Parses the command line, opens the data folder, the stored
// settings and the trace, starts the first scene and runs the frame loop until a quit.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_runner.h"
#include "app/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    lh::app::Options options;
    std::string error;
    if (!lh::app::ParseArgs(args, options, error)) {
        std::fprintf(stderr, "lullaby: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", lh::app::Usage().c_str());
        return 0;
    }
    return lh::app::Run(options);
}
