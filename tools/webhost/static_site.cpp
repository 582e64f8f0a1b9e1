/*
 * Turns a request path into a file's bytes and the facts an HTTP reply needs. Open must succeed
 * first: it stores the root with its links resolved, and Get compares resolved files with it. Get
 * checks the path's text, resolves it on disk, checks that the result is still under the root, and
 * only then reads the file or its compressed twin.
 */
#include "tools/webhost/static_site.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace lh::tools {

namespace fs = std::filesystem;

namespace {

StaticSite::Answer Plain(int status, const char* body) {
    StaticSite::Answer a;
    a.status = status;
    a.body = body;
    return a;
}
StaticSite::Answer Refused() { return Plain(403, "forbidden\n"); }
StaticSite::Answer NotFound() { return Plain(404, "not found\n"); }

// True when `p` is `root` or lies below it, component by component.
bool IsUnder(const fs::path& p, const fs::path& root) {
    // Comparing whole components keeps /srv/site2 from passing as part of /srv/site, as a plain
    // string prefix would. The root itself counts as under the root.
    auto r = root.begin(), q = p.begin();
    for (; r != root.end(); ++r, ++q)
        if (q == p.end() || *q != *r) return false;
    return true;
}

}  // namespace

bool StaticSite::Open(const fs::path& root, std::string* error) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canonical, ec)) {
        if (error) *error = "--root " + root.string() + " is not a folder";
        return false;
    }
    // Set only on success, so a failed Open leaves the earlier root in place.
    root_ = canonical;
    return true;
}

StaticSite::Answer StaticSite::Get(std::string_view path, bool gzipAccepted) const {
    if (path.empty() || path.front() != '/') return NotFound();
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return Refused();
    fs::path relative;
    size_t start = 1;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        // Any ".." is refused, even one that would stay inside, as in "/a/../b". Empty and "."
        // parts are dropped: "/a//./b" becomes a/b.
        if (part == "..") return Refused();
        if (!part.empty() && part != ".") relative /= std::string(part);
        start = end + 1;
    }
    if (path.back() == '/') relative /= "index.html";
    // Resolving links last: one inside the root may still point out of it.
    std::error_code ec;
    // Unlike canonical, this accepts a path whose end does not exist, so a missing file reaches
    // the regular-file check below and gets its 404 there.
    const fs::path file = fs::weakly_canonical(root_ / relative, ec);
    if (ec) return NotFound();
    if (!IsUnder(file, root_)) return Refused();
    if (!fs::is_regular_file(file, ec)) return NotFound();
    Answer a;
    // Type and size come from the plain file before the twin is considered; a .gz name would give
    // the wrong type.
    a.contentType = ContentTypeOf(file);
    a.uncompressedSize = static_cast<std::size_t>(fs::file_size(file, ec));
    fs::path served = file;
    if (gzipAccepted) {
        // The twin must be a file under the root too, and no older than the file it stands for.
        const fs::path twin = fs::weakly_canonical(file.string() + ".gz", ec);
        if (!ec && IsUnder(twin, root_) && fs::is_regular_file(twin, ec) &&
            fs::last_write_time(twin, ec) >= fs::last_write_time(file, ec)) {
            served = twin;
            a.contentEncoding = "gzip";
        }
    }
    std::ifstream in(served, std::ios::binary);
    if (!in) return NotFound();
    a.status = 200;
    a.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto stamp = fs::last_write_time(served, ec).time_since_epoch().count();
    // The "-gz" suffix keeps the tags of the plain and compressed forms apart even if size and
    // time agree.
    a.etag = "\"" + std::to_string(a.body.size()) + "-" + std::to_string(stamp) +
             (a.contentEncoding.empty() ? "" : "-gz") + "\"";
    return a;
}

// The extension is matched in lower case, so PHOTO.PNG is image/png too. The lambda takes unsigned
// char because tolower is undefined for negative values.
std::string StaticSite::ContentTypeOf(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == ".json") return "application/json";
    if (ext == ".js" || ext == ".mjs") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".ico") return "image/x-icon";
    if (ext == ".ttf") return "font/ttf";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".gif") return "image/gif";
    if (ext == ".webp") return "image/webp";
    return "application/octet-stream";
}

}  // namespace lh::tools
