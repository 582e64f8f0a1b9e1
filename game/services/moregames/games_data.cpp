/*
 * Parses catalogue text into records and checks file names taken from it. FromJson filters entries
 * through a parser callback while reading, then walks the resulting list and fills one GameData
 * per entry. A missing or null member keeps its default, but a known member of the wrong type
 * rejects the whole catalogue, not just its entry.
 */
#include "game/services/moregames/games_data.h"

#include <nlohmann/json.hpp>

namespace lh {

namespace {

using nlohmann::json;

bool ReadString(const json& obj, const char* key, std::string& out, std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) {
        if (error) *error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = it->get_ref<const std::string&>();
    return true;
}

bool ReadBool(const json& obj, const char* key, bool& out, std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_boolean()) {
        if (error) *error = std::string("\"") + key + "\" is not a boolean";
        return false;
    }
    out = it->get<bool>();
    return true;
}

}  // namespace

std::optional<allGamesData> allGamesData::FromJson(const std::string& text, std::string* error,
                                                   std::size_t maxEntries, std::size_t* listed) {
    // Entries of the top-level "allData" past `maxEntries` are dropped as soon as each is read.
    std::size_t entries = 0;
    bool inList = false;
    constexpr int kListDepth = 1, kEntryDepth = 2;
    // Depth 1 is a key of the root object and depth 2 an element of the list. Returning false
    // drops the element just finished, yet it is still counted: with maxEntries 2 and three
    // entries, the third makes `entries` 3, is discarded, and `listed` gets 3.
    const json::parser_callback_t keepFirst = [&](int depth, json::parse_event_t event,
                                                  json& parsed) {
        using E = json::parse_event_t;
        if (depth == kListDepth && event == E::key) inList = parsed == "allData";
        if (!inList || depth != kEntryDepth) return true;
        // Only the events that complete an element count, so the start of an object or array does
        // not count it twice.
        if (event != E::object_end && event != E::value && event != E::array_end) return true;
        return ++entries <= maxEntries;
    };
    const json doc = json::parse(text, keepFirst, /*allow_exceptions=*/false);
    if (listed) *listed = entries;
    if (doc.is_discarded()) {
        if (error) *error = "the text is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        if (error) *error = "the catalogue is not a JSON object";
        return std::nullopt;
    }
    allGamesData out;
    auto list = doc.find("allData");
    if (list == doc.end() || list->is_null()) return out;
    if (!list->is_array()) {
        if (error) *error = "\"allData\" is not an array";
        return std::nullopt;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        std::string why;
        GameData g;
        const bool ok = e.is_object() && ReadString(e, "gameIdentifier", g.gameIdentifier, &why) &&
                        ReadBool(e, "gameState", g.gameState, &why) &&
                        ReadString(e, "textureFullName", g.textureFullName, &why) &&
                        ReadString(e, "advertisingImageLink", g.advertisingImageLink, &why) &&
                        ReadString(e, "destinationLink", g.destinationLink, &why);
        // `why` stays empty only when the entry is no object, since the && chain then stops before
        // a reader can set it.
        if (!ok) {
            if (error)
                *error =
                    "entry " + std::to_string(i) + ": " + (why.empty() ? "not an object" : why);
            return std::nullopt;
        }
        out.allData.push_back(std::move(g));
    }
    return out;
}

bool IsPlainFileName(const std::string& name) {
    // Only the exact names "." and ".." are refused, so "a..png" passes, while "a/b.png" and
    // "a\b.png" are refused on every platform.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace lh
