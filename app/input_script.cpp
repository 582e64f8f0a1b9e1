#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/number_text.h"
#include "engine/core/printable_text.h"
#include "engine/core/qa_commands.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"

namespace lh::app {

namespace {

bool ToDouble(const std::string& s, double& out) {
    const auto v = ParseNumber(s);
    if (v) out = *v;
    return v.has_value();
}

bool ToInt(const std::string& s, int& out) {
    double d;
    if (!ToDouble(s, d) || d != std::floor(d) || std::abs(d) > 1e9) return false;
    out = static_cast<int>(d);
    return true;
}

// Splits on blanks; "double quotes" keep blanks inside a token. Returns false on an open quote.
bool Tokenize(const std::string& line, std::vector<std::string>& out) {
    std::string cur;
    bool inQuote = false, have = false;
    for (char c : line) {
        if (inQuote) {
            if (c == '"') inQuote = false;
            else cur += c;
        } else if (c == '"') {
            inQuote = have = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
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

std::string StripComment(const std::string& line) {
    bool inQuote = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') inQuote = !inQuote;
        if (line[i] == '#' && !inQuote) return line.substr(0, i);
    }
    return line;
}

}  // namespace

bool InputScript::Load(const std::string& path, const World& world, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = PrintableText("input script " + path + ": " + why);
        return false;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail("is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return fail("cannot be read");
    return Parse(ss.str(), world, error);
}

bool InputScript::Parse(const std::string& content, const World& world, std::string& error) {
    lines_.clear();
    next_ = 0;
    std::istringstream in(content);
    std::string raw;
    int number = 0;
    auto fail = [&](const std::string& what) {
        // The message quotes the line's own text, which may hold anything.
        error = PrintableText("input script line " + std::to_string(number) + ": " + what);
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
        l.text = raw;
        while (!l.text.empty() && (l.text.back() == '\r' || l.text.back() == ' '))
            l.text.pop_back();
        const auto n = l.args.size();
        const std::string& c = l.command;
        if (c == "axis") {
            double v;
            if (n != 2) return fail("axis needs NAME VALUE");
            if (!ToDouble(l.args[1], v)) return fail("axis value '" + l.args[1] + "' is not a number");
        } else if (c == "down" || c == "up" || c == "tap") {
            if (n != 1) return fail(c + " needs one button NAME");
        } else if (c == "dump") {
            // any number of object names
        } else if (c == "load") {
            if (n != 1) return fail("load needs one SCENE");
            if (!world.FindScene(l.args[0])) return fail("scene '" + l.args[0] + "' is not in the build");
        } else if (c == "quit") {
            int code;
            if (n > 1) return fail("quit takes at most one CODE");
            if (n == 1 && (!ToInt(l.args[0], code) || code < 0 || code > 255))
                return fail("quit code '" + l.args[0] + "' is not a whole number 0-255");
        } else if (const QaCommand* q = QaCommands::Find(c)) {
            if (q->check)
                if (auto e = q->check(l.args)) return fail(*e);
        } else {
            return fail("unknown command '" + c + "'");
        }
        lines_.push_back(std::move(l));
    }
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const Line& a, const Line& b) { return a.at < b.at; });
    return true;
}

void InputScript::ApplyDue(World& world, double now) {
    for (const auto& name : pendingUps_) Input::SetButton(InputSource::Script, name, false);
    pendingUps_.clear();
    while (next_ < lines_.size() && lines_[next_].at <= now + 1e-9) Apply(world, lines_[next_++]);
}

void InputScript::Apply(World& world, const Line& l) {
    Trace::Emit("input", {{"line", l.text}});
    const std::string& c = l.command;
    if (c == "axis") {
        Input::SetAxis(InputSource::Script, l.args[0], std::strtof(l.args[1].c_str(), nullptr));
    } else if (c == "down") {
        Input::SetButton(InputSource::Script, l.args[0], true);
    } else if (c == "up") {
        Input::SetButton(InputSource::Script, l.args[0], false);
    } else if (c == "tap") {
        Input::SetButton(InputSource::Script, l.args[0], true);
        pendingUps_.push_back(l.args[0]);
    } else if (c == "dump") {
        Trace::Emit("dump", world.Dump(l.args));
    } else if (c == "load") {
        world.LoadScene(l.args[0]);
    } else if (c == "quit") {
        world.RequestQuit(l.args.empty() ? 0 : std::stoi(l.args[0]));
    } else if (const QaCommand* q = QaCommands::Find(c)) {
        if (q->apply) q->apply(l.args);
    }
}

}  // namespace lh::app
