#include "game/services/moregames/more_games_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/service_singleton.h"
#include "engine/image/image_codec.h"
#include "engine/image/image_jobs.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/net/web_host.h"
#include "engine/os/data_dir.h"
#include "game/services/moregames/promo_cache.h"

namespace lh {

Handle<MoreGamesManager> MoreGamesManager::instance;

namespace {

bool IsSwitchedOff(const std::string& body) {
    // Compared exactly: no trimming, so "false\n" switches nothing off.
    return body == "false" || body == "False" || body == "FALSE";
}

// The request's error text, with the link it came from.
void LogDownloadError(const HttpRequest& request) {
    Log::Line("MoreGManager: cannot download " + request.url() + ": " + request.result.error);
}

}  // namespace

std::string MoreGamesManager::MORE_GAMES_JSON_URL() { return WebUrl(kCataloguePath); }
std::string MoreGamesManager::MORE_GAMES_FLAG_URL() { return WebHost() + kFlagFolder + kFlagFile; }

void MoreGamesManager::Awake() {
    SetupSingleton();
    // A duplicate starts too; whatever it starts ends with its object.
    StartMoreGames();
}

void MoreGamesManager::SetupSingleton() { RegisterServiceSingleton(*this, instance); }

HttpClient& MoreGamesManager::client() const { return httpClient ? *httpClient : HttpClient::Shared(); }

void MoreGamesManager::StartMoreGames() {
    if (!Reachability::IsReachable()) {
        Invoke([this] { StartMoreGames(); }, kOfflineRetrySeconds);
        return;
    }
    if (grabDataDirectly)
        GrabCatalogue();
    else
        StartCoroutine(CheckMoreGamesFlag());
}

void MoreGamesManager::GrabCatalogue() {
    if (Reachability::IsReachable())
        StartCoroutine(DownloadCatalogue());
    else
        Invoke([this] { GrabCatalogue(); }, kOfflineRetrySeconds);
}

Routine MoreGamesManager::CheckMoreGamesFlag() {
    std::shared_ptr<HttpRequest> request = client().Get(MORE_GAMES_FLAG_URL(), HttpBodyKind::Text);
    co_await WaitForDone(request);
    // Unreachable or an error status: no catalogue this run, silently.
    if (!request->result.ok()) co_return;
    if (IsSwitchedOff(request->result.body)) co_return;
    GrabCatalogue();
}

Routine MoreGamesManager::DownloadCatalogue() {
    std::shared_ptr<HttpRequest> request = client().Get(MORE_GAMES_JSON_URL(), HttpBodyKind::Text);
    co_await WaitForDone(request);
    if (!request->result.ok()) {
        LogDownloadError(*request);
        co_return;
    }
    std::string why;
    std::size_t listed = 0;
    allGames =
        allGamesData::FromJson(request->result.body, &why, maxCatalogueEntries, &listed);
    if (!allGames) {
        Log::Line("MoreGManager: the catalogue " + request->url() + " cannot be read: " + why);
        co_return;
    }
    if (listed > maxCatalogueEntries)
        Log::Line("MoreGManager: the catalogue lists " + std::to_string(listed) +
                  " games; only the first " + std::to_string(maxCatalogueEntries) + " are read");
    cacheRoom_->store(maxCacheBytes);
    for (const GameData& game : allGames->allData) {
        if (!IsPlainFileName(game.textureFullName)) {
            Log::Line("MoreGManager: skipping the game \"" + game.gameIdentifier +
                      "\": textureFullName \"" + game.textureFullName +
                      "\" is not a plain file name");
            continue;
        }
        if (game.gameState) {
            Log::Line("Adding the Game: " + game.gameIdentifier);
            promotableGames.push_back(game);
            StartCoroutine(DownloadGameTexture(game));
        } else if (DataDir::Exists(game.textureFullName)) {
            DataDir::Delete(game.textureFullName);
        }
    }
    Invoke([this] { CheckAllTexturesSaved(); }, kFirstCheckSeconds);
}

namespace {

// Holds one of the download slots for as long as it lives (a routine's frame included).
struct DownloadSlot {
    int& inFlight;
    explicit DownloadSlot(int& n) : inFlight(n) { ++inFlight; }
    ~DownloadSlot() { --inFlight; }
};

}  // namespace

Routine MoreGamesManager::DownloadGameTexture(GameData game) {
    // A few at a time: a long catalogue must not open a connection and a decoder per entry.
    co_await WaitUntil([this] { return downloadsInFlight_ < promo_cache::kMaxDownloadsInFlight; });
    DownloadSlot slot(downloadsInFlight_);
    const std::string textureName = game.textureFullName;
    // A relative link names an image next to the catalogue.
    const std::string imageUrl = ResolveUrl(MORE_GAMES_JSON_URL(), game.advertisingImageLink);
    std::shared_ptr<HttpRequest> request = client().Get(imageUrl, HttpBodyKind::Image);
    co_await WaitForDone(request);
    if (!request->result.ok()) {
        LogDownloadError(*request);
        co_return;
    }
    const std::string path = DataDir::File(textureName);
    std::string why;
    std::int64_t cachedBytes = 0;
    if (promo_cache::IsUsable(path, &why, &cachedBytes)) {
        // Cached on an earlier start: kept as it is, the new download is dropped undecoded.
        cacheRoom_->fetch_sub(cachedBytes);
        savedTextures.push_back(1);
        co_return;
    }
    if (DataDir::Exists(textureName)) {
        Log::Line("MoreGManager: the cached picture " + path + " cannot be used (" + why +
                  "); replacing it");
        DataDir::Delete(textureName);
    }
    // Decoding, re-encoding and writing run off the frame; the job touches nothing but itself.
    struct Outcome {
        std::string logLine;
        bool cacheFull = false;
    };
    auto outcome = std::make_shared<Outcome>();
    std::shared_ptr<ImageJob> job = ImageJobs::Shared().Start(
        [outcome, room = cacheRoom_, textureName, imageUrl, path, id = game.gameIdentifier,
         bytes = std::move(request->result.body)](ImageJob& j) {
            const std::span<const std::uint8_t> data(
                reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            std::string error;
            std::optional<DecodedImage> image = ImageCodec::Decode(data, &error);
            std::vector<unsigned char> png;
            if (image) *image = ImageCodec::FitWithin(*image, promo_cache::kMaxCachedSide);
            if (!image || !ImageCodec::EncodePng(*image, png, &error)) {
                outcome->logLine = "MoreGManager: the image " + imageUrl + " of \"" + id +
                                   "\" cannot be used: " + error;
                return;
            }
            // Room is taken before the write, so pictures decoded one after another share it.
            const auto size = static_cast<std::int64_t>(png.size());
            std::int64_t left = room->load();
            while (left >= size && !room->compare_exchange_weak(left, left - size)) {
            }
            if (left < size) {
                outcome->logLine = "MoreGManager: the picture cache is full; \"" + id +
                                   "\" is not cached and not promoted";
                outcome->cacheFull = true;
                return;
            }
            if (!DataDir::Write(textureName, png, &error)) {
                room->fetch_add(size);
                outcome->logLine = "MoreGManager: cannot write " + path + ": " + error;
                return;
            }
            j.width = image->width;
            j.height = image->height;
            j.ok = true;
        });
    co_await WaitForDone(job);
    if (!job->ok) {
        Log::Line(outcome->logLine);
        // A game the cache has no room for leaves the panel, so the others can still show.
        if (outcome->cacheFull)
            std::erase_if(promotableGames, [&](const GameData& g) {
                return g.textureFullName == textureName && g.gameIdentifier == game.gameIdentifier;
            });
        co_return;
    }
    savedTextures.push_back(1);
    Log::Line("Texture Saved to: " + path);
}

void MoreGamesManager::CheckAllTexturesSaved() {
    if (allGames && !allGames->allData.empty() && savedTextures.size() == promotableGames.size())
        hasGrabbedData = true;
    if (!hasGrabbedData && checkAttempts < maxCheckAttempts) {
        ++checkAttempts;
        Invoke([this] { CheckAllTexturesSaved(); }, kCheckIntervalSeconds);
    }
}

}  // namespace lh
