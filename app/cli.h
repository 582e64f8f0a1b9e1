#pragma once
// The command line of `lullaby`.
#include <optional>
#include <string>
#include <vector>

namespace lh::app {

struct Options {
    bool headless = false;
    bool fast = false;
    std::string scene;  // name or build index; empty: the first scene
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string trace;  // file or "-"
    std::string inputScript;
    std::optional<double> quitAfter;  // run-clock seconds
    std::optional<long> frames;
    std::string webHost;
    std::string screenshot;
    std::string audioOut;  // WAV file the mix is rendered into
    bool fullscreen = false;
    bool vsync = true;
    bool frameReport = false;
    std::optional<double> autocloseOverlays;  // run-clock seconds; empty: a player closes them
    bool autoplay = false;
    int loops = 1;  // with autoplay: how many times the three levels are played
    bool help = false;
};

// Parses argv; on a bad flag or value returns false with a one-line message naming it.
bool ParseArgs(const std::vector<std::string>& args, Options& out, std::string& error);
std::string Usage();

}  // namespace lh::app
