#pragma once
// The remote ads switch: on the first runs on a device, downloads a plain-text flag file and
// lets the ads facade start when it says "true" (or cannot be fetched). Once allowed, the
// stored "CHECKIN_DONE" makes every later start skip the download. Survives scene changes; a
// copy in a later scene destroys its own object. Expected in the first scene next to
// AdsController.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace lh {

class HttpClient;

class AdsStateController : public Component {
public:
    static constexpr const char* kFlagFolder = "games-texts-data/";
    static constexpr const char* kDefaultFlagFile = "lullaby-ads-flag.txt";

    static Handle<AdsStateController> instance;

    // The flag file's URL under the current web host (read at start, so --web-host applies);
    // empty when there is no remote switch.
    static std::string ADS_FLAG_URL(const std::string& fileName = kDefaultFlagFile);

    // The flag file's name, a build setting; empty means the build has no remote switch.
    std::string flagFileName = kDefaultFlagFile;
    // The URL the check uses; set to ADS_FLAG_URL() at start.
    std::string flagFileUrl;
    // The client the check downloads with; null means HttpClient::Shared() (tests pass one with
    // short limits).
    HttpClient* httpClient = nullptr;

    void Start() override;
    Routine CheckRemoteAdsFlag();

private:
    void SetupSingleton();
    // Starts the ads facade; with `remember`, stores that this device is allowed for good.
    void AllowAds(bool remember);
};

}  // namespace lh
