#pragma once
// What kind of device the game runs on, for what only some offer (a Quit entry: phones leave
// apps through the system, desktops through the game).
namespace lh::Platform {

constexpr bool IsDesktop() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return false;
#else
    return true;
#endif
}

}  // namespace lh::Platform
