// The more-games catalogue as any web host could send it: mapping never throws and a refusal
// always says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/services/moregames/games_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto catalogue = lh::allGamesData::FromJson(text, &error);
    if (!catalogue && error.empty()) __builtin_trap();
    return 0;
}
