// QA input scripts: any text is read or refused with one message, and the message never
// carries a raw control character to the terminal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    lh::app::InputScript script;
    std::string error;
    const auto sceneExists = [](const std::string& s) {
        return s == "MainMenu" || s == "Scene2" || s == "1";
    };
    if (script.Parse(text, sceneExists, error)) return 0;
    if (error.rfind("input script line ", 0) != 0) __builtin_trap();
    for (const char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
    return 0;
}
