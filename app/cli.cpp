/*
 * Turns the argument list into an Options value through one table, which maps a flag's name to
 * whether it takes a value and to a function that checks and stores it. ParseArgs calls
 * ParseFlags, which walks the arguments from left to right, looks each one up and stops at the
 * first error; the rule that spans two flags is checked after the walk. Options are written as the
 * flags are read, so after a failure out may already hold the flags that came before the bad one.
 */
#include "app/cli.h"

#include "engine/core/number_text.h"
#include "engine/core/printable_text.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace lh::app {

namespace {

bool ParseDouble(const std::string& s, double& out) {
    const auto v = ParseNumber(s);
    if (v) out = *v;
    return v.has_value();
}

// The second test demands that the whole text was used: "12" passes, while "12x" stops at the x
// and fails, although out then already holds 12. from_chars skips no leading blanks and takes no
// plus sign, an empty string fails, and so does a number too large for T.
template <class T>
bool ParseInt(const std::string& s, T& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

struct Flag {
    // Tells ParseFlags whether to take a value for this flag; the function of a flag without one
    // is passed an empty string.
    bool takesValue;
    // Returns an error text for a bad value, empty when fine.
    std::function<std::string(Options&, const std::string&)> apply;
};

// Built on the first call and shared by later ones. The functions capture nothing and write only
// to the Options they are given, so one table serves any number of parses.
const std::map<std::string, Flag>& Flags() {
    static const std::map<std::string, Flag> flags = {
        {"--headless",
         {false,
          [](Options& o, const std::string&) {
              o.headless = true;
              return std::string();
          }}},
        {"--fast",
         {false,
          [](Options& o, const std::string&) {
              o.fast = true;
              return std::string();
          }}},
        {"--fullscreen",
         {false,
          [](Options& o, const std::string&) {
              o.fullscreen = true;
              return std::string();
          }}},
        {"--no-vsync",
         {false,
          [](Options& o, const std::string&) {
              o.vsync = false;
              return std::string();
          }}},
        {"--frame-report",
         {false,
          [](Options& o, const std::string&) {
              o.frameReport = true;
              return std::string();
          }}},
        {"--autoplay",
         {false,
          [](Options& o, const std::string&) {
              o.autoplay = true;
              return std::string();
          }}},
        {"--loops",
         {true,
          [](Options& o, const std::string& v) {
              if (!ParseInt(v, o.loops) || o.loops < 1)
                  return "--loops: '" + v + "' is not a whole number >= 1";
              return std::string();
          }}},
        {"--help",
         {false,
          [](Options& o, const std::string&) {
              o.help = true;
              return std::string();
          }}},
        {"--scene",
         {true,
          [](Options& o, const std::string& v) {
              if (v.empty()) return std::string("--scene needs a scene name or build index");
              o.scene = v;
              return std::string();
          }}},
        {"--data-dir",
         {true,
          [](Options& o, const std::string& v) {
              if (v.empty()) return std::string("--data-dir needs a folder");
              o.dataDir = v;
              return std::string();
          }}},
        {"--seed",
         {true,
          [](Options& o, const std::string& v) {
              // Parsed into a local first, so a refused text never sets the optional. The unsigned
              // type is what makes "-1" fail.
              unsigned long long s = 0;
              if (!ParseInt(v, s)) return "--seed: '" + v + "' is not a non-negative integer";
              o.seed = s;
              return std::string();
          }}},
        {"--trace",
         {true,
          [](Options& o, const std::string& v) {
              if (v.empty()) return std::string("--trace needs a file or -");
              o.trace = v;
              return std::string();
          }}},
        {"--input",
         {true,
          [](Options& o, const std::string& v) {
              if (v.empty()) return std::string("--input needs a file");
              o.inputScript = v;
              return std::string();
          }}},
        {"--quit-after",
         {true,
          [](Options& o, const std::string& v) {
              double s = 0;
              if (!ParseDouble(v, s) || s < 0)
                  return "--quit-after: '" + v + "' is not a number of seconds >= 0";
              o.quitAfter = s;
              return std::string();
          }}},
        {"--frames",
         {true,
          [](Options& o, const std::string& v) {
              long n = 0;
              if (!ParseInt(v, n) || n < 1)
                  return "--frames: '" + v + "' is not a whole number >= 1";
              o.frames = n;
              return std::string();
          }}},
        {"--web-host",
         {true,
          [](Options& o, const std::string& v) {
              // rfind with position 0 can match only at the very start, so this is a prefix test:
              // a scheme that appears further along in the text does not count.
              if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                  return "--web-host: '" + v + "' is not an http:// or https:// URL";
              o.webHost = v;
              return std::string();
          }}},
        {"--autoclose-overlays",
         {true,
          [](Options& o, const std::string& v) {
              double s = 0;
              if (!ParseDouble(v, s) || s < 0)
                  return "--autoclose-overlays: '" + v + "' is not a number of seconds >= 0";
              o.autocloseOverlays = s;
              return std::string();
          }}},
        {"--screenshot",
         {true,
          [](Options& o, const std::string& v) {
              if (v.empty()) return std::string("--screenshot needs a file");
              o.screenshot = v;
              return std::string();
          }}},
        {"--audio-out",
         {true,
          [](Options& o, const std::string& v) {
              if (v.empty()) return std::string("--audio-out needs a file");
              o.audioOut = v;
              return std::string();
          }}},
    };
    return flags;
}

}  // namespace

namespace {
bool ParseFlags(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // The split is at the first '=', so the value may hold more of them: "--trace=a=b" gives
        // the name --trace and the value a=b. An argument that does not begin with -- is looked up
        // whole.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value has to be cut out before the next step shortens name.
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = Flags().find(name);
        if (it == Flags().end()) {
            error = "unknown flag '" + args[i] + "'";
            return false;
        }
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as a flag. The argument is taken
            // as it stands, even if it looks like a flag: "--scene --fast" asks for a scene called
            // --fast. An inline value that is empty, as in "--scene=", counts as given and goes to
            // the flag's own check.
            value = args[++i];
        } else if (!it->second.takesValue && inlineValue) {
            error = name + " takes no value";
            return false;
        }
        // A flag given twice runs its function twice, so the later value wins.
        if (std::string e = it->second.apply(out, value); !e.empty()) {
            error = e;
            return false;
        }
    }
    // Tested after the walk so that the two flags may come in either order. "--loops 1" without
    // --autoplay equals the default and passes.
    if (out.loops != 1 && !out.autoplay) {
        error = "--loops needs --autoplay";
        return false;
    }
    return true;
}
}  // namespace

bool ParseArgs(const std::vector<std::string>& args, Options& out, std::string& error) {
    if (ParseFlags(args, out, error)) return true;
    // The message quotes the arguments; it stays one readable line whatever they hold.
    error = PrintableText(error);
    return false;
}

std::string Usage() {
    return "usage: lullaby [--headless] [--fast] [--scene NAME|INDEX] [--data-dir DIR] [--seed N]\n"
           "               [--trace FILE|-] [--input FILE] [--quit-after SECONDS] [--frames N]\n"
           "               [--web-host URL] [--screenshot FILE] [--audio-out FILE.wav]\n"
           "               [--fullscreen] [--no-vsync] [--frame-report]\n"
           "               [--autoclose-overlays SECONDS] [--autoplay [--loops N]]";
}

}  // namespace lh::app
