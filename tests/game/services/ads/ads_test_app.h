#pragma once
// One "app start" for the ads tests: a world whose first scene carries the ads facade (and the
// switch when asked), a real-time clock the test sets, and a fresh ads package. Stored settings
// are opened by the fixture and live across app starts, as on a device.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ads/ads_package.h"
#include "engine/core/scoped_state.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/services/ads/ads_controller.h"
#include "game/services/ads/ads_state_controller.h"

namespace lh::test {

struct AdsTestApp {
    using FacadeInit = std::function<void(AdsController&)>;
    using SwitchInit = std::function<void(AdsStateController&)>;

    explicit AdsTestApp(FacadeInit facadeInit = {}, SwitchInit switchInit = {},
                        bool withSwitch = false) {
        world = std::make_unique<World>();
        world->SetRealtimeSource([this] { return realtime; });
        world->RegisterScene(0, "Menu", [=](World& w) {
            GameObject& o = w.CreateObject("AdsServices");
            o.AddComponentWith<AdsController>([&](AdsController& c) {
                if (facadeInit) facadeInit(c);
            });
            if (withSwitch)
                o.AddComponentWith<AdsStateController>([&](AdsStateController& c) {
                    if (switchInit) switchInit(c);
                });
        });
        world->LoadSceneNow("Menu");
    }
    ~AdsTestApp() { world.reset(); }

    AdsController& facade() const { return *AdsController::instance; }
    void Run(double seconds) { world->Advance(seconds, 1.0 / 60.0); }

    double realtime = 0;
    // A fresh ads package, as a new process has; the settings stay the test's.
    ScopedState<AdsPackage> package;
    std::unique_ptr<World> world;
};

// The "op" fields of the recorded "ads" events.
// The calls into the ads package and its callbacks (the facade's own request records left out).
inline std::vector<std::string> AdsOps(const TraceRecorder& trace) {
    std::vector<std::string> ops;
    for (const auto& e : trace.Of("ads"))
        if (e["op"] != "interstitial_request") ops.push_back(e["op"]);
    return ops;
}

// The facade's interstitial requests: "shown", or the reason it refused.
inline std::vector<std::string> InterstitialRequests(const TraceRecorder& trace) {
    std::vector<std::string> out;
    for (const auto& e : trace.Of("ads"))
        if (e["op"] == "interstitial_request")
            out.push_back(e["shown"].get<bool>() ? "shown" : e["reason"].get<std::string>());
    return out;
}

}  // namespace lh::test
