#pragma once
// Outside text on its way to a terminal or a log: control characters become visible escapes
// (\t, \n, \r, \xNN), so a hostile file cannot send escape sequences to whoever reads it.
#include <cstdio>
#include <string>
#include <string_view>

namespace lh {

inline std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace lh
