#pragma once
// What kind of device the game runs on, for what only some offer (a Quit entry: phones leave
// apps through the system, desktops through the game), and what the platform can do.
namespace lh::Platform {

constexpr bool IsDesktop() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return false;
#else
    return true;
#endif
}

// Whether the platform runs threads. The browser build has none (threads there need
// cross-origin isolation headers the game cannot count on); work goes in pieces or up front.
constexpr bool HasThreads() {
#if defined(LH_NO_THREADS)
    return false;
#else
    return true;
#endif
}

// Whether files can be shared through memory maps (SQLite's WAL index). The browser's in-memory
// file system writes a map back only when it is unmapped, so the copy of the data folder kept
// in IndexedDB could hold a stale index: stores there keep a rollback journal instead.
constexpr bool HasSharedFileMaps() {
#if defined(LH_NO_SHARED_FILE_MAPS)
    return false;
#else
    return true;
#endif
}

}  // namespace lh::Platform
