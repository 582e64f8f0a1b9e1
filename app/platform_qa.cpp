/*
 * Registers two script commands that build SDL events and hand them straight to the input object.
 * Each command pairs a check, run while the script is parsed, with an action, run when the line's
 * time comes. The actions use args[0] without testing it again, because the check has already
 * refused a wrong count or value.
 */
#include "app/platform_qa.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/qa_commands.h"
#include "engine/input/sdl_input.h"

namespace lh::app {

namespace {

using Args = std::vector<std::string>;

std::optional<std::string> CheckFocus(const Args& args) {
    if (args.size() != 1 || (args[0] != "0" && args[0] != "1")) return "focus needs 0 or 1";
    return std::nullopt;
}

std::optional<std::string> CheckKey(const Args& args) {
    if (args.size() != 1)
        return "key needs one key NAME, got " + std::to_string(args.size()) + " arguments";
    if (SDL_GetScancodeFromName(args[0].c_str()) == SDL_SCANCODE_UNKNOWN)
        return "key: \"" + args[0] + "\" is not an SDL key name";
    return std::nullopt;
}

// The braces zero the fields that are not set here. The key symbol is looked up from the scancode
// in the current keyboard layout, so the two describe the same key.
SDL_Event KeyEvent(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
}

}  // namespace

// Both actions keep a reference to input, so it must outlive the last script line that can run
// them.
void RegisterPlatformQaCommands(SdlInput& input) {
    QaCommands::Register("focus", {CheckFocus,
                                   [&input](const Args& args) {
                                       SDL_Event e{};
                                       e.type = SDL_WINDOWEVENT;
                                       e.window.event = args[0] == "1"
                                                            ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                            : SDL_WINDOWEVENT_FOCUS_LOST;
                                       input.Handle(e);
                                   },
                                   "focus 0|1"});
    // Down and up before the same frame: the frame still sees one press.
    QaCommands::Register("key", {CheckKey,
                                 [&input](const Args& args) {
                                     const SDL_Scancode code =
                                         SDL_GetScancodeFromName(args[0].c_str());
                                     input.Handle(KeyEvent(code, true));
                                     input.Handle(KeyEvent(code, false));
                                 },
                                 "key NAME"});
}

}  // namespace lh::app
