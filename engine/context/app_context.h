#pragma once
// What one run of the game shares beyond a world: the stored settings, the input devices' state,
// the platform's stand-ins (ads, review, billing), the web host, a forced reachability, and what
// the player's settings apply to the engine (master volume, headphones, touch controls' style). The
// app makes one for the run; a test makes its own, which starts from nothing and takes all of it
// away at its end, so no test resets shared state by hand and none sees another's.
//
//   AppContext app;       // a test: settings in memory, nothing held, pressed or shown
//   World world;          // declared after it, so the world goes first
#include <optional>
#include <string>

#include "engine/ads/ads_package.h"
#include "engine/core/scoped_state.h"
#include "engine/input/virtual_input.h"
#include "engine/storage/settings.h"
#include "engine/store/billing_service.h"
#include "engine/store/review_service.h"

namespace lh {

struct AppContextOptions {
    // Where the settings live; ":memory:" keeps them for the context's lifetime only.
    std::string settingsPath = ":memory:";
    SettingsOptions settings;
    // The web host for the context's lifetime (empty: keep the current one).
    std::string webHost;
};

class AppContext {
public:
    explicit AppContext(const AppContextOptions& options = {});
    // Closes the settings (flushing what is queued), lets go of what a shown ad held (sound,
    // input) and gives back the state that was current before.
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Whether the stored settings could be read at the start (see Settings::Open).
    bool settingsLoaded() const { return settingsLoaded_; }

private:
    SettingsScope settings_;
    InputScope input_;
    ScopedState<AdsPackage> ads_;
    ScopedState<ReviewService> review_;
    ScopedState<BillingService> billing_;
    // What was current before, given back at the end.
    struct Applied {
        float masterVolume = 1, touchSize = 1, touchOpacity = 1;
        bool headphones = false;
    };
    static Applied Current();
    static void Apply(const Applied& applied);
    Applied appliedBefore_;
    std::string webHostBefore_;
    std::optional<bool> reachabilityBefore_;
    bool settingsLoaded_ = false;
};

}  // namespace lh
