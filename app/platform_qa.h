#pragma once
// The input script's window and keyboard: `focus 0|1` raises the focus-lost or focus-gained
// event a real window raises, and `key NAME` presses and releases a keyboard key by its SDL
// name ("Escape", "AC Back", "P", ...); both go through the run's SDL bindings as real events
// do, headless too.
namespace lh {
class SdlInput;
}

namespace lh::app {
void RegisterPlatformQaCommands(SdlInput& input);
}  // namespace lh::app
