#pragma once
// The records of the more-games catalogue: one allGamesData object whose "allData" lists the
// games (GameData). Members are matched by name, unknown ones ignored, missing ones left empty.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lh {

struct GameData {
    std::string gameIdentifier;
    bool gameState = false;  // true: promote; false: withdrawn, its cached image goes
    std::string textureFullName;
    std::string advertisingImageLink;
    std::string destinationLink;
};

struct allGamesData {
    std::vector<GameData> allData;

    // Maps catalogue text onto the records; nothing, with a reason in `error`, when the text is
    // not JSON or a member has the wrong type. Only the first `maxEntries` entries are kept
    // (the rest are passed over as they are read, never held); `listed` gets how many the
    // catalogue has. Never throws.
    static std::optional<allGamesData> FromJson(const std::string& text, std::string* error,
                                                std::size_t maxEntries = SIZE_MAX,
                                                std::size_t* listed = nullptr);
};

// Whether `name` may be used as a file name inside the data folder: not empty, not "." or "..",
// no path separator, no NUL. Catalogue names that fail it are never used as paths.
bool IsPlainFileName(const std::string& name);

}  // namespace lh
