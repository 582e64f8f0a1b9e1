#pragma once
// The cached promo pictures in the data folder: whether a cached file can be used as it is
// (checked from its first and last bytes, never decoded), and the bounds on the catalogue's
// work: entries read, downloads at once, and the cache's total size.
#include <cstddef>
#include <cstdint>
#include <string>

namespace lh::promo_cache {

// Catalogue entries read; the rest are passed over, with a log line.
inline constexpr std::size_t kMaxEntries = 64;
// Promo image downloads (and their decoding) in flight at once; the others wait their turn.
inline constexpr int kMaxDownloadsInFlight = 4;
// Bytes of promo pictures the cache may hold; a picture that would go past it is not cached.
inline constexpr std::int64_t kMaxCacheBytes = 32LL * 1024 * 1024;

// A picture is cached no larger than this a side (scaled down, keeping its shape): a panel tile
// needs no more, and the renderer loads a cached picture on the frame that first draws it.
inline constexpr int kMaxCachedSide = 1024;

// Whether the file at `path` is a whole PNG of a size the game takes (its header, then its end
// chunk at the very end of the file): a file cut short by a full disk or a crash is not. The
// reason in `why` when not; `bytes` gets the file's size.
bool IsUsable(const std::string& path, std::string* why, std::int64_t* bytes = nullptr);

}  // namespace lh::promo_cache
