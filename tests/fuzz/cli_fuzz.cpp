// The command line: NUL-separated arguments are parsed or refused with a one-line message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    lh::app::Options options;
    std::string error;
    if (lh::app::ParseArgs(args, options, error)) return 0;
    if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
