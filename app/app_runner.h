#pragma once
#include "app/cli.h"

namespace lh::app {
// Runs the game with these options; returns the process exit code.
int Run(const Options& options);
}  // namespace lh::app
