#include "game/services/ads/ads_state_controller.h"

#include <memory>
#include "engine/core/service_singleton.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "engine/net/web_host.h"
#include "engine/storage/settings.h"
#include "game/services/ads/ads_controller.h"

namespace lh {

Handle<AdsStateController> AdsStateController::instance;

namespace {

bool IsAllowingBody(const std::string& body) {
    // Compared exactly: no trimming, so "true\n" is a refusal.
    return body == "true" || body == "True" || body == "TRUE";
}

// A flag file is text; bytes that are not UTF-8 cannot be read as an answer at all.
bool IsUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        size_t extra;
        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xC2 && lead < 0xE0)
            extra = 1;
        else if (lead >= 0xE0 && lead < 0xF0)
            extra = 2;
        else if (lead >= 0xF0 && lead < 0xF5)
            extra = 3;
        else
            return false;
        if (i + extra >= s.size() && extra > 0) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::string AdsStateController::ADS_FLAG_URL(const std::string& fileName) {
    if (fileName.empty()) return {};
    return WebHost() + kFlagFolder + fileName;
}

void AdsStateController::SetupSingleton() { RegisterServiceSingleton(*this, instance); }

void AdsStateController::Start() {
    // The remaining steps run on a duplicate too; its download ends with its object.
    SetupSingleton();
    flagFileUrl = ADS_FLAG_URL(flagFileName);
    if (flagFileUrl.empty()) {
        AllowAds(true);
        return;
    }
    if (Settings::HasKey(AdsController::PREF_HAS_CHECKED_ADS_STATE)) return;
    AdsController* facade = AdsController::instance.get();
    if (facade && facade->directActivation) return;
    StartCoroutine(CheckRemoteAdsFlag());
}

Routine AdsStateController::CheckRemoteAdsFlag() {
    HttpClient& client = httpClient ? *httpClient : HttpClient::Shared();
    std::shared_ptr<HttpRequest> request = client.Get(flagFileUrl, HttpBodyKind::Text);
    co_await WaitForDone(request);

    if (request->result.networkError || request->result.httpError) {
        // Unreachable or an error status: ads are allowed, for good.
        AllowAds(true);
        co_return;
    }
    const std::string& body = request->result.body;
    if (!IsUtf8(body)) {
        // The answer could not be read as text: allow ads this run, ask again next start.
        AllowAds(false);
        co_return;
    }
    if (IsAllowingBody(body)) AllowAds(true);
    // Anything else is a refusal for this run; nothing is stored.
}

void AdsStateController::AllowAds(bool remember) {
    AdsController* facade = AdsController::instance.get();
    if (!facade) {
        // Acting on the answer failed: nothing is stored, so the next start asks again.
        Log::Line("AdsStateController: no AdsController in the first scene; ads cannot start");
        return;
    }
    facade->InitAds();
    // Written once: a start without a remote switch comes here at every menu load.
    const char* key = AdsController::PREF_HAS_CHECKED_ADS_STATE;
    if (remember && !(Settings::HasKey(key) && Settings::GetInt(key) == 1))
        Settings::SetInt(key, 1);
}

}  // namespace lh
