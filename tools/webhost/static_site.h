#pragma once
// A folder served read-only over HTTP: maps a request path to a file under the root and never
// to anything outside it ("..", symbolic links that lead out, odd characters are refused).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace lh::tools {

class StaticSite {
public:
    struct Answer {
        int status = 404;
        std::string body;
        std::string contentType = "text/plain";
        // "gzip" when the body is the file's precompressed twin (FILE.gz), else empty.
        std::string contentEncoding;
        // The file's size before that compression (the page's loading bar reads it).
        std::size_t uncompressedSize = 0;
        // Names this version of the file (its size and time), for revalidation.
        std::string etag;
    };

    // Serves `root`; false with a reason when it is not a folder.
    bool Open(const std::filesystem::path& root, std::string* error);
    // The answer to a GET of `path` (already percent-decoded, starting with "/"): 200 with the
    // file, 403 for a path that would leave the root, 404 for anything not a file. A path
    // ending in "/" means its index.html. With `gzipAccepted`, a file that has a precompressed
    // FILE.gz beside it is answered with that (same type, contentEncoding "gzip").
    Answer Get(std::string_view path, bool gzipAccepted = false) const;

    static std::string ContentTypeOf(const std::filesystem::path& file);

private:
    std::filesystem::path root_;
};

}  // namespace lh::tools
