#pragma once
// The more-games catalogue: under a remote plain-text flag, downloads a JSON list of the maker's
// other games, keeps the promoted ones, caches each one's image as a PNG file in the data folder
// (written once per name, never refreshed) and deletes the cached image of every withdrawn one.
// HAS_GRABBED_DATA turns true once every promoted image is on disk; the more-games button and
// panel wait for it. Survives scene changes; a copy in a later scene destroys its own object.
// Expected in the first scene; the app pumps HttpClient::Shared() once a frame.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/services/moregames/games_data.h"
#include "game/services/moregames/promo_cache.h"

namespace lh {

class HttpClient;

class MoreGamesManager : public Component {
public:
    static constexpr const char* kCataloguePath = "MoreGames/Android-MoreGames.json";
    static constexpr const char* kFlagFolder = "games-texts-data/";
    static constexpr const char* kFlagFile = "lullaby-moregames-flag.txt";
    static constexpr float kOfflineRetrySeconds = 15.0f;
    static constexpr float kFirstCheckSeconds = 1.0f;
    static constexpr float kCheckIntervalSeconds = 0.25f;

    static Handle<MoreGamesManager> instance;

    // Both under the current web host (read when asked, so --web-host applies).
    static std::string MORE_GAMES_JSON_URL();
    static std::string MORE_GAMES_FLAG_URL();

    // Scene setting: skip the flag file and fetch the catalogue at once.
    bool grabDataDirectly = false;
    // The client downloads go through; null means HttpClient::Shared() (tests pass their own).
    HttpClient* httpClient = nullptr;

    // Bounds on the catalogue's work (scene settings; tests use small ones).
    std::size_t maxCatalogueEntries = promo_cache::kMaxEntries;
    std::int64_t maxCacheBytes = promo_cache::kMaxCacheBytes;

    std::optional<allGamesData> allGames;
    int maxCheckAttempts = 200;
    int checkAttempts = 0;

    const std::vector<GameData>& PROMOTABLE_GAMESDATA() const { return promotableGames; }
    bool HAS_GRABBED_DATA() const { return hasGrabbedData; }
    // Promoted images on disk so far.
    size_t savedTextureCount() const { return savedTextures.size(); }

    void Awake() override;

private:
    void SetupSingleton();
    void StartMoreGames();
    void GrabCatalogue();
    Routine CheckMoreGamesFlag();
    Routine DownloadCatalogue();
    Routine DownloadGameTexture(GameData game);
    void CheckAllTexturesSaved();
    HttpClient& client() const;

    std::vector<GameData> promotableGames;
    std::vector<int> savedTextures;
    bool hasGrabbedData = false;
    int downloadsInFlight_ = 0;
    // What the picture cache may still take, in bytes; shared with the decoding jobs.
    std::shared_ptr<std::atomic<std::int64_t>> cacheRoom_ =
        std::make_shared<std::atomic<std::int64_t>>(promo_cache::kMaxCacheBytes);
};

}  // namespace lh
