// lullaby_webhost: serves a folder (the demo web host in webhost/) on 127.0.0.1, so the game's
// remote flag files and more-games catalogue work without the real host. The first line on
// stdout is "listening on http://127.0.0.1:PORT/"; scripts/play reads it to find the port.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <httplib.h>

#include "engine/core/number_text.h"
#include "tools/webhost/static_site.h"

namespace {

constexpr const char* kUsage =
    "usage: lullaby_webhost --root DIR [--port N]\n"
    "  Serves the files under DIR on 127.0.0.1 (port 0, the default, picks a free one) and\n"
    "  prints \"listening on http://127.0.0.1:PORT/\" first.";

int UsageError(const std::string& what) {
    std::fprintf(stderr, "lullaby_webhost: %s (see --help)\n", what.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string root;
    int port = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::printf("%s\n", kUsage);
            return 0;
        }
        if (a != "--root" && a != "--port") return UsageError("unknown flag " + a);
        if (i + 1 >= args.size()) return UsageError(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--root") {
            root = v;
        } else {
            const auto n = lh::ParseNumber(v);
            if (!n || *n != static_cast<int>(*n) || *n < 0 || *n > 65535)
                return UsageError("--port '" + v + "' is not a port number 0-65535");
            port = static_cast<int>(*n);
        }
    }
    if (root.empty()) return UsageError("--root DIR is needed");

    lh::tools::StaticSite site;
    std::string error;
    if (!site.Open(root, &error)) return UsageError(error);

    httplib::Server server;
    server.Get(".*", [&site](const httplib::Request& req, httplib::Response& res) {
        lh::tools::StaticSite::Answer a = site.Get(req.path);
        res.status = a.status;
        res.set_content(std::move(a.body), a.contentType);
    });
    // The game's client waits for the body; without Nagle it is not held back for an ACK.
    server.set_tcp_nodelay(true);
    std::signal(SIGPIPE, SIG_IGN);

    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "lullaby_webhost: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening on http://127.0.0.1:%d/\n", bound);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
