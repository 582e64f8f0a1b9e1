/*
 * Fetches the more-games catalogue at start and tries to cache an image for each promoted game in
 * the data folder. Control runs from Awake through an optional flag check to the catalogue
 * download, which starts one texture coroutine per promoted game and then a polled check. That
 * check compares the sizes of savedTextures and promotableGames, and sets hasGrabbedData when they
 * match for a catalogue with entries. A failed flag or catalogue request ends the chain with no
 * retry.
 */
#include "game/services/moregames/more_g_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/service_singleton.h"
#include "engine/image/image_codec.h"
#include "engine/net/http_client.h"
#include "engine/net/reachability.h"
#include "engine/net/web_host.h"
#include "engine/os/data_dir.h"

namespace lh {

Handle<MoreGManager> MoreGManager::instance;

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

std::string MoreGManager::MORE_GAMES_JSON_URL() { return WebUrl(kCataloguePath); }
std::string MoreGManager::MORE_GAMES_FLAG_URL() { return WebHost() + kFlagFolder + kFlagFile; }

void MoreGManager::Awake() {
    SetupSingleton();
    // A duplicate starts too; whatever it starts ends with its object.
    StartMoreGames();
}

void MoreGManager::SetupSingleton() { RegisterServiceSingleton(*this, instance); }

HttpClient& MoreGManager::client() const { return httpClient ? *httpClient : HttpClient::Shared(); }

// While offline this re-arms itself with no limit on tries, so a network that appears later still
// starts the chain.
void MoreGManager::StartMoreGames() {
    if (!Reachability::IsReachable()) {
        Invoke([this] { StartMoreGames(); }, kOfflineRetrySeconds);
        return;
    }
    if (grabDataDirectly)
        GrabCatalogue();
    else
        StartCoroutine(CheckMoreGamesFlag());
}

// Reachability is tested again because the connection may have gone during the flag download.
void MoreGManager::GrabCatalogue() {
    if (Reachability::IsReachable())
        StartCoroutine(DownloadCatalogue());
    else
        Invoke([this] { GrabCatalogue(); }, kOfflineRetrySeconds);
}

Routine MoreGManager::CheckMoreGamesFlag() {
    std::shared_ptr<HttpRequest> request = client().Get(MORE_GAMES_FLAG_URL(), HttpBodyKind::Text);
    co_await WaitForDone(request);
    // Unreachable or an error status: no catalogue this run, silently.
    if (!request->result.ok()) co_return;
    // Any other body, an empty one included, lets the catalogue load.
    if (IsSwitchedOff(request->result.body)) co_return;
    GrabCatalogue();
}

Routine MoreGManager::DownloadCatalogue() {
    std::shared_ptr<HttpRequest> request = client().Get(MORE_GAMES_JSON_URL(), HttpBodyKind::Text);
    co_await WaitForDone(request);
    if (!request->result.ok()) {
        LogDownloadError(*request);
        co_return;
    }
    std::string why;
    allGames = allGamesData::FromJson(request->result.body, &why);
    if (!allGames) {
        Log::Line("MoreGManager: the catalogue " + request->url() + " cannot be read: " + why);
        co_return;
    }
    for (const GameData& game : allGames->allData) {
        // Tested before either use of the name: the withdrawn branch deletes by it and
        // DownloadGameTexture writes by it, so a name such as "../x.png" never reaches the data
        // folder calls.
        if (!IsPlainFileName(game.textureFullName)) {
            Log::Line("MoreGManager: skipping the game \"" + game.gameIdentifier +
                      "\": textureFullName \"" + game.textureFullName +
                      "\" is not a plain file name");
            continue;
        }
        if (game.gameState) {
            Log::Line("Adding the Game: " + game.gameIdentifier);
            // Added before its download has succeeded, so a game whose image fails still raises
            // the count that savedTextures must reach.
            promotableGames.push_back(game);
            StartCoroutine(DownloadGameTexture(game));
        } else if (DataDir::Exists(game.textureFullName)) {
            DataDir::Delete(game.textureFullName);
        }
    }
    Invoke([this] { CheckAllTexturesSaved(); }, kFirstCheckSeconds);
}

// The record comes by value so that the coroutine owns a copy across its co_await.
Routine MoreGManager::DownloadGameTexture(GameData game) {
    const std::string textureName = game.textureFullName;
    // A relative link names an image next to the catalogue.
    const std::string imageUrl = ResolveUrl(MORE_GAMES_JSON_URL(), game.advertisingImageLink);
    std::shared_ptr<HttpRequest> request = client().Get(imageUrl, HttpBodyKind::Image);
    co_await WaitForDone(request);
    if (!request->result.ok()) {
        LogDownloadError(*request);
        co_return;
    }
    std::string why;
    std::optional<DecodedImage> image = ImageCodec::Decode(request->result.bytes(), &why);
    std::vector<unsigned char> png;
    // Whatever image format the server sent, the file written holds PNG data; bytes that cannot be
    // decoded stop here, before anything is written.
    if (!image || !ImageCodec::EncodePng(*image, png, &why)) {
        Log::Line("MoreGManager: the image " + imageUrl + " of \"" + game.gameIdentifier +
                  "\" cannot be used: " + why);
        co_return;
    }
    const std::string path = DataDir::File(textureName);
    if (DataDir::Exists(textureName)) {
        // Cached on an earlier start: kept as it is, the new download is dropped.
        savedTextures.push_back(1);
        co_return;
    }
    if (!DataDir::Write(textureName, png)) {
        Log::Line("MoreGManager: cannot write " + path);
        co_return;
    }
    savedTextures.push_back(1);
    Log::Line("Texture Saved to: " + path);
}

void MoreGManager::CheckAllTexturesSaved() {
    // With three promoted games and one failed image, 2 != 3 keeps the flag false until the
    // attempts run out. With every game withdrawn, 0 == 0 sets it, while an empty catalogue never
    // does.
    if (allGames && !allGames->allData.empty() && savedTextures.size() == promotableGames.size())
        hasGrabbedData = true;
    if (!hasGrabbedData && checkAttempts < maxCheckAttempts) {
        ++checkAttempts;
        Invoke([this] { CheckAllTexturesSaved(); }, kCheckIntervalSeconds);
    }
}

}  // namespace lh
