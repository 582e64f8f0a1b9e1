/*
 * Loads a script and plays its lines into the game as the run clock advances. Load passes the
 * file's text to Parse, which asks the world whether a scene name exists; ApplyDue then walks the
 * time-sorted lines with next_, so each is applied once, and Apply picks the action by command
 * word. Apply indexes the arguments without counting them, relying on the checks made during
 * parsing.
 */
#include "app/input_script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/printable_text.h"
#include "engine/core/qa_commands.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"

namespace lh::app {

bool InputScript::Load(const std::string& path, const World& world, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = PrintableText("input script " + path + ": " + why);
        return false;
    };
    std::error_code ec;
    // Tested before opening, since on some platforms a folder opens as a stream without an error.
    if (std::filesystem::is_directory(path, ec)) return fail("is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return fail("cannot be read");
    return Parse(ss.str(), world, error);
}

bool InputScript::Parse(const std::string& content, const World& world, std::string& error) {
    return Parse(
        content, [&world](const std::string& scene) { return world.FindScene(scene) != nullptr; },
        error);
}

// Taps from the previous call are released before new lines run, so a tapped button stays down for
// the frame in between. The 1e-9 absorbs rounding in the clock: a line due at 0.3 still runs at
// 0.29999999999.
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
