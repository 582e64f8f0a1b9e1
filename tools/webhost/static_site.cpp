#include "tools/webhost/static_site.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace lh::tools {

namespace fs = std::filesystem;

namespace {

StaticSite::Answer Refused() { return {403, "forbidden\n"}; }
StaticSite::Answer NotFound() { return {404, "not found\n"}; }

// True when `p` is `root` or lies below it, component by component.
bool IsUnder(const fs::path& p, const fs::path& root) {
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
    root_ = canonical;
    return true;
}

StaticSite::Answer StaticSite::Get(std::string_view path) const {
    if (path.empty() || path.front() != '/') return NotFound();
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return Refused();
    fs::path relative;
    size_t start = 1;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") return Refused();
        if (!part.empty() && part != ".") relative /= std::string(part);
        start = end + 1;
    }
    // Resolving links last: one inside the root may still point out of it.
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(root_ / relative, ec);
    if (ec) return NotFound();
    if (!IsUnder(file, root_)) return Refused();
    if (!fs::is_regular_file(file, ec)) return NotFound();
    std::ifstream in(file, std::ios::binary);
    if (!in) return NotFound();
    Answer a;
    a.status = 200;
    a.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    a.contentType = ContentTypeOf(file);
    return a;
}

std::string StaticSite::ContentTypeOf(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".gif") return "image/gif";
    if (ext == ".webp") return "image/webp";
    return "application/octet-stream";
}

}  // namespace lh::tools
