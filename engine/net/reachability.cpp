#include "engine/net/reachability.h"

#include <atomic>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace lh {

namespace {
// -1: not forced, 0: forced offline, 1: forced online. Atomic because a worker may ask too.
std::atomic<int> gForced{-1};
}  // namespace

bool Reachability::IsReachable() {
    const int forced = gForced.load();
    if (forced >= 0) return forced == 1;

    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        // Linux also lists a link-layer entry per interface; only an IP address means the
        // interface can carry our traffic.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        reachable = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return reachable;
}

std::optional<bool> Reachability::forced() {
    const int forced = gForced.load();
    return forced < 0 ? std::nullopt : std::optional<bool>(forced == 1);
}

void Reachability::Force(std::optional<bool> value) {
    gForced.store(value ? (*value ? 1 : 0) : -1);
}

}  // namespace lh
