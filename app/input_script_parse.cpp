// InputScript, part one: reading a script's text into lines, checking every line before the
// run starts. Kept apart from applying them (input_script.cpp) so it builds without the world.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/input_script.h"
#include "engine/core/number_text.h"
#include "engine/core/printable_text.h"
#include "engine/core/qa_commands.h"

namespace lh::app {

namespace {

bool ToDouble(const std::string& s, double& out) {
    const auto v = ParseNumber(s);
    if (v) out = *v;
    return v.has_value();
}

// Accepts whole numbers only: 3.5 differs from its floor and is refused. The 1e9 limit keeps the
// cast inside a 32-bit int, which ends near 2.1e9. On failure out is left alone.
bool ToInt(const std::string& s, int& out) {
    double d;
    if (!ToDouble(s, d) || d != std::floor(d) || std::abs(d) > 1e9) return false;
    out = static_cast<int>(d);
    return true;
}

// Splits on blanks; "double quotes" keep blanks inside a token. Returns false on an open quote.
bool Tokenize(const std::string& line, std::vector<std::string>& out) {
    std::string cur;
    // have records that a token has begun, even one without characters, so "" yields an empty
    // argument while a run of blanks yields none. A quote may also open inside a token: a"b c"d
    // becomes the one token ab cd.
    bool inQuote = false, have = false;
    for (char c : line) {
        if (inQuote) {
            if (c == '"')
                inQuote = false;
            else
                cur += c;
        } else if (c == '"') {
            inQuote = have = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // The carriage return counts as a blank, so a file with Windows line ends does not
            // leave one stuck to the last token.
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (inQuote) return false;
    if (have) out.push_back(cur);
    return true;
}

// Cuts at the first # outside quotes, toggling on quotes just as Tokenize does so that both agree
// on what is quoted. After an unclosed quote a later # stays in the text, and Tokenize then
// refuses the line.
std::string StripComment(const std::string& line) {
    bool inQuote = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') inQuote = !inQuote;
        if (line[i] == '#' && !inQuote) return line.substr(0, i);
    }
    return line;
}

}  // namespace

bool InputScript::Parse(const std::string& content, const SceneExists& sceneExists,
                        std::string& error) {
    lines_.clear();
    next_ = 0;
    std::istringstream in(content);
    std::string raw;
    int number = 0;
    auto fail = [&](const std::string& what) {
        // The message quotes the line's own text, which may hold anything.
        error = PrintableText("input script line " + std::to_string(number) + ": " + what);
        // Lines accepted before the bad one are dropped, so a failed parse leaves an empty script
        // and not the first half of one.
        lines_.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++number;
        std::vector<std::string> tok;
        if (!Tokenize(StripComment(raw), tok)) return fail("unclosed quote");
        if (tok.empty()) continue;
        if (tok[0] != "at") return fail("expected 'at SECONDS COMMAND ...', got '" + tok[0] + "'");
        if (tok.size() < 3) return fail("expected 'at SECONDS COMMAND ...'");
        Line l;
        l.number = number;
        if (!ToDouble(tok[1], l.at) || l.at < 0)
            return fail("'" + tok[1] + "' is not a time in seconds >= 0");
        l.command = tok[2];
        l.args.assign(tok.begin() + 3, tok.end());
        // This is the text Apply writes to the trace. It comes from the raw line, so quotes and
        // any comment are still in it.
        l.text = raw;
        while (!l.text.empty() && (l.text.back() == '\r' || l.text.back() == ' '))
            l.text.pop_back();
        const auto n = l.args.size();
        const std::string& c = l.command;
        // Keep these cases in step with Apply: the counts tested here are what make its reads of
        // args[0] and args[1] valid.
        if (c == "axis") {
            double v;
            if (n != 2) return fail("axis needs NAME VALUE");
            if (!ToDouble(l.args[1], v))
                return fail("axis value '" + l.args[1] + "' is not a number");
        } else if (c == "down" || c == "up" || c == "tap") {
            if (n != 1) return fail(c + " needs one button NAME");
        } else if (c == "dump") {
            // any number of object names
        } else if (c == "load") {
            if (n != 1) return fail("load needs one SCENE");
            if (!sceneExists(l.args[0]))
                return fail("scene '" + l.args[0] + "' is not in the build");
        } else if (c == "quit") {
            int code;
            if (n > 1) return fail("quit takes at most one CODE");
            // The order of the tests matters: ToInt runs only when there is an argument, and code
            // is read only once ToInt has set it.
            if (n == 1 && (!ToInt(l.args[0], code) || code < 0 || code > 255))
                return fail("quit code '" + l.args[0] + "' is not a whole number 0-255");
        } else if (const QaCommand* q = QaCommands::Find(c)) {
            // A registered command without a check accepts any arguments.
            if (q->check)
                if (auto e = q->check(l.args)) return fail(*e);
        } else {
            return fail("unknown command '" + c + "'");
        }
        lines_.push_back(std::move(l));
    }
    // A script may list its times out of order. The sort is stable, so lines with the same time
    // keep their order in the file: a down and then an up, both at 2, still run in that order.
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const Line& a, const Line& b) { return a.at < b.at; });
    return true;
}

}  // namespace lh::app
