#include "engine/context/app_context.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/net/reachability.h"
#include "engine/net/web_host.h"
#include "engine/ui/touch_controls.h"

namespace lh {

AppContext::AppContext(const AppContextOptions& options) : appliedBefore_(Current()),
      webHostBefore_(WebHost()),
      reachabilityBefore_(Reachability::forced()) {
    // As a new process starts: the defaults until the player's settings are loaded.
    Apply(Applied{});
    settingsLoaded_ = Settings::Open(options.settingsPath, options.settings);
    if (!options.webHost.empty()) {
        std::string error;
        if (!SetWebHost(options.webHost, &error))
            Log::Line("app: web host " + options.webHost + " refused: " + error);
    }
}

AppContext::~AppContext() {
    input_.WhileCurrent([this] { ads_.value().ReleaseHolds(); });
    // A context ending while a later one lives leaves these to the later one.
    if (ads_.innermost()) {
        Reachability::Force(reachabilityBefore_);
        SetWebHost(webHostBefore_);
        Apply(appliedBefore_);
    }
    // The settings scope closes its own store as the members end.
}

AppContext::Applied AppContext::Current() {
    return {Audio::masterVolume(), TouchControls::sizeFactor(), TouchControls::opacityFactor(),
            Audio::headphones()};
}

void AppContext::Apply(const Applied& applied) {
    Audio::SetMasterVolume(applied.masterVolume);
    Audio::SetHeadphones(applied.headphones);
    TouchControls::SetStyle(applied.touchSize, applied.touchOpacity);
}

}  // namespace lh
