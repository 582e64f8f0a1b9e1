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
    "usage: lullaby_webhost --root DIR [--root DIR2 ...] [--port N]\n"
    "  Serves the files under DIR on 127.0.0.1 (port 0, the default, picks a free one) and\n"
    "  prints \"listening on http://127.0.0.1:PORT/\" first. More roots are looked in, in\n"
    "  order, for what the first does not have (the browser build beside the demo web host).\n"
    "  A file with a FILE.gz beside it is sent compressed to clients that accept gzip.";

int UsageError(const std::string& what) {
    std::fprintf(stderr, "lullaby_webhost: %s (see --help)\n", what.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> roots;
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
            roots.push_back(v);
        } else {
            const auto n = lh::ParseNumber(v);
            if (!n || *n != static_cast<int>(*n) || *n < 0 || *n > 65535)
                return UsageError("--port '" + v + "' is not a port number 0-65535");
            port = static_cast<int>(*n);
        }
    }
    if (roots.empty()) return UsageError("--root DIR is needed");

    std::vector<lh::tools::StaticSite> sites(roots.size());
    std::string error;
    for (size_t i = 0; i < roots.size(); ++i)
        if (!sites[i].Open(roots[i], &error)) return UsageError(error);

    httplib::Server server;
    server.Get(".*", [&sites](const httplib::Request& req, httplib::Response& res) {
        const std::string accepted = req.get_header_value("Accept-Encoding");
        const bool gzip = accepted.find("gzip") != std::string::npos;
        lh::tools::StaticSite::Answer a;
        for (const lh::tools::StaticSite& site : sites) {
            a = site.Get(req.path, gzip);
            if (a.status != 404) break;
        }
        // Public files: any page may read them (the browser build fetches the catalogue).
        res.set_header("Access-Control-Allow-Origin", "*");
        if (a.status == 200) {
            // Names do not change between builds, so every use revalidates (a 304 is cheap).
            res.set_header("Cache-Control", "no-cache");
            res.set_header("ETag", a.etag);
            res.set_header("Vary", "Accept-Encoding");
            if (req.get_header_value("If-None-Match") == a.etag) {
                res.status = 304;
                return;
            }
            if (!a.contentEncoding.empty()) {
                res.set_header("Content-Encoding", a.contentEncoding);
                res.set_header("X-Uncompressed-Length", std::to_string(a.uncompressedSize));
            }
        }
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
