#pragma once
// Whether the device has a network at all: any interface other than loopback that is up,
// running and has an IPv4 or IPv6 address. It says nothing about whether a given host answers;
// callers use it to wait politely while offline instead of sending requests that must fail.
#include <optional>

namespace lh {

class Reachability {
public:
    // True when some non-loopback interface is up, or the forced value when one is set.
    static bool IsReachable();
    // Overrides IsReachable() (tests, --offline style runs); nullopt restores the real answer.
    static void Force(std::optional<bool> value);
    // The forced value, if one is set.
    static std::optional<bool> forced();
};

}  // namespace lh
