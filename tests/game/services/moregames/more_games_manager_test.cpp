/*
 * Runs the manager of the promoted-games panel against a test site that serves the flag file, the
 * JSON catalogue and the pictures. A start goes from flag to catalogue to picture downloads to
 * files in the cache folder, and HAS_GRABBED_DATA turns true only when nothing is left to wait
 * for. The tests read the result from four places: server hit counts, log lines, files on disk and
 * the list of promotable games. Start(true) skips the flag file, and a second Start in one test
 * meets the cache the first one left. Counters also run on between starts, so some checks use
 * differences or totals.
 */
#include "game/services/moregames/more_games_manager.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/os/file_layer.h"
#include "tests/engine/image/tiny_images.h"
#include "tests/game/services/moregames/moregames_test_site.h"

namespace lh {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The keys are the member names the catalogue reader looks for. A false gameState marks a
// withdrawn game, whose cached picture is deleted instead of downloaded.
json Entry(const std::string& id, bool promoted, const std::string& texture,
           const std::string& image, const std::string& link = "https://example.org/game") {
    return {{"gameIdentifier", id},
            {"gameState", promoted},
            {"textureFullName", texture},
            {"advertisingImageLink", image},
            {"destinationLink", link}};
}

// Creates missing folders and replaces an existing file, so it can both prepare a cache and spoil
// one.
void Touch(const fs::path& p, const std::string& bytes = "old") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A JPEG file's bytes, made with SDL2_image.
std::string JpegOf(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 120, 200, 255));
    // The process id in the name keeps test programs running at the same time from overwriting
    // each other's file.
    const fs::path file =
        fs::temp_directory_path() / ("lh-moregames-" + std::to_string(getpid()) + ".jpg");
    EXPECT_EQ(IMG_SaveJPG(surface, file.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::remove(file);
    return bytes;
}

// Only the header claims w x h pixels; the file stays tiny, 65 bytes for 16000x16000, so a size
// check has to act on the declared numbers.
std::string TinyPngText(std::uint32_t w, std::uint32_t h) {
    const auto bytes = test::tiny_images::TinyPng(w, h);
    return {bytes.begin(), bytes.end()};
}

// A missing file reads as an empty string, so comparing the result with known text also proves
// that the file is still there.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string BombText() {
    // 8u << 20 is 8,388,608 bytes, or 8 MiB, of inflated data behind a header that declares a
    // single pixel.
    const auto bytes = test::tiny_images::InflationBombPng(1, 1, 8u << 20);
    return {bytes.begin(), bytes.end()};
}

bool AnyTemporary(const fs::path& dir) {
    std::error_code ec;
    // With the error code a missing folder gives an empty range instead of an exception, and the
    // answer is then false.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".tmp") return true;
    return false;
}

// The platform's file calls, with every write finding the disk full.
struct FullDisk : FileLayer {
    ssize_t Write(int, const void*, std::size_t) override {
        // errno must be set along with the -1, because the message the full-disk test expects
        // names the reason.
        errno = ENOSPC;
        return -1;
    }
};

class MoreGManagerTest : public test::MoreGamesSite {
protected:
    void TearDown() override {
        // The layer is set by pointer to an object local to a test, which is gone by now, so the
        // platform's own calls are put back before the base class cleans up.
        FileLayer::Set(nullptr);
        test::MoreGamesSite::TearDown();
    }
};

// Only the exact texts "False", "false" and "FALSE" hold the catalogue back. Any other body that
// arrives with status 200 lets it through, even "false" with a newline, while an HTTP error counts
// as no. The ads switch treats both of these the other way round.
TEST_F(MoreGManagerTest, TheFlagFileDecidesWhetherTheCatalogueIsFetched) {
    struct Case {
        const char* name;
        test::Reply flag;
        bool direct;
        int flagHits, catalogueHits;
    };
    const Case cases[] = {
        {"False", {200, "False"}, false, 1, 0},
        {"false", {200, "false"}, false, 1, 0},
        {"FALSE", {200, "FALSE"}, false, 1, 0},
        {"TRUE", {200, "TRUE"}, false, 1, 1},
        {"yes", {200, "yes"}, false, 1, 1},
        {"false with a newline", {200, "false\n"}, false, 1, 1},
        {"flag missing", {404, ""}, false, 1, 0},
        {"flag server error", {500, "true"}, false, 1, 0},
        {"direct skips the flag", {200, "false"}, true, 0, 1},
    };
    ServeCatalogue({200, json{{"allData", json::array()}}.dump()});
    const std::string flagPath = std::string("/games-texts-data/") + MoreGamesManager::kFlagFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeFlag(c.flag);
        // Hit counts add up over all cases, so each case compares against the values taken just
        // before its start.
        const int flagBefore = Hits(flagPath), catBefore = CatalogueHits();
        Start(c.direct);
        Run(2);
        EXPECT_EQ(Hits(flagPath) - flagBefore, c.flagHits);
        EXPECT_EQ(CatalogueHits() - catBefore, c.catalogueHits);
    }
}

// Attempts fall at 0, 15 and 30 s. The first two find no network; it returns at 20 s, but nothing
// is fetched by 29 s because the manager waits for its next turn. By 31 s the catalogue has been
// asked for once.
TEST_F(MoreGManagerTest, OfflineAtStartRetriesEveryFifteenSeconds) {
    ServeFlag({200, "true"});
    ServeCatalogue({200, json{{"allData", json::array()}}.dump()});
    Reachability::Force(false);
    Start();
    Run(20);
    EXPECT_EQ(CatalogueHits(), 0);
    Reachability::Force(true);
    Run(9);  // the second retry falls at 30 s
    EXPECT_EQ(CatalogueHits(), 0);
    Run(2);
    EXPECT_EQ(CatalogueHits(), 1);
}

TEST_F(MoreGManagerTest, CachesPromotedImagesDeletesWithdrawnOnesAndIgnoresHostileNames) {
    Touch(Cached("withdrawn.png"));
    Touch(Cached("sub/kept.png"));   // named by a hostile withdrawn entry
    Touch(dataDir / "outside.png");  // beside the data folder
    // Two entries are usable and promoted, two are withdrawn under plain names, and five carry
    // names that are not a single file name: a parent path, an absolute path, a subfolder, ".."
    // and an empty one. Those five are the five log lines counted at the end.
    const json catalogue = {{"allData",
                             {Entry("Night Train", true, "train.png", ImageUrl("train")),
                              Entry("Old Game", false, "withdrawn.png", ImageUrl("old")),
                              Entry("Moon Garden", true, "garden.jpg", ImageUrl("garden"),
                                    "https://example.org/garden"),
                              Entry("Never Cached", false, "absent.png", ImageUrl("absent")),
                              Entry("Escape", true, "../outside.png", ImageUrl("escape")),
                              Entry("Rooted", true, "/tmp/lh-rooted.png", ImageUrl("rooted")),
                              Entry("Nested", false, "sub/kept.png", ImageUrl("nested")),
                              Entry("Dots", true, "..", ImageUrl("dots")),
                              Entry("Blank", true, "", ImageUrl("blank"))}},
                            {"unknownMember", 1}};
    ServeFlag({200, "true"});
    ServeCatalogue({200, catalogue.dump()});
    Serve("/img/train", {200, test::PngOf(32, 16, 200)});
    // The cache holds PNG whatever the name says and whatever was downloaded (JPEG here).
    Serve("/img/garden", {200, JpegOf(24, 20)});
    Serve("/img/escape", {200, test::PngOf(8, 8, 1)});

    Log::Capture log;
    MoreGamesManager& m = Start();
    Run(3);

    EXPECT_TRUE(m.HAS_GRABBED_DATA());
    // Only promoted games with a usable name are kept, in catalogue order, which the two index
    // checks below rely on.
    ASSERT_EQ(m.PROMOTABLE_GAMESDATA().size(), 2u);
    EXPECT_EQ(m.PROMOTABLE_GAMESDATA()[0].gameIdentifier, "Night Train");
    EXPECT_EQ(m.PROMOTABLE_GAMESDATA()[1].destinationLink, "https://example.org/garden");
    EXPECT_EQ(log.Count("Adding the Game: "), 2);
    EXPECT_TRUE(log.Contains("Adding the Game: Moon Garden"));
    EXPECT_EQ(log.Count("Texture Saved to: "), 2);
    EXPECT_TRUE(log.Contains("Texture Saved to: " + Cached("train.png").string()));
    EXPECT_EQ(test::PictureSize(Cached("train.png")), (std::pair{32, 16}));
    // A PNG file starts with the byte 0x89 followed by the letters PNG, so characters 1 to 3 tell
    // the real format despite the .jpg name.
    EXPECT_EQ(ReadAll(Cached("garden.jpg")).substr(1, 3), "PNG");
    EXPECT_EQ(test::PictureSize(Cached("garden.jpg")), (std::pair{24, 20}));
    EXPECT_FALSE(fs::exists(Cached("withdrawn.png")));
    // A withdrawn game that was never cached is simply passed over; its missing file does not stop
    // the start from becoming ready.
    EXPECT_FALSE(fs::exists(Cached("absent.png")));
    // Hostile names: no download, no write, no delete anywhere.
    for (const char* img :
         {"/img/escape", "/img/rooted", "/img/dots", "/img/blank", "/img/old", "/img/nested"})
        EXPECT_EQ(Hits(img), 0) << img;
    EXPECT_EQ(ReadAll(dataDir / "outside.png"), "old");
    EXPECT_TRUE(fs::exists(Cached("sub/kept.png")));
    EXPECT_FALSE(fs::exists("/tmp/lh-rooted.png"));
    EXPECT_EQ(log.Count("is not a plain file name"), 5);
}

// Links resolve as in a web page: "images/near.png" is taken from the catalogue's folder and
// becomes /MoreGames/images/near.png, while "/top.png" starts at the root of the host.
TEST_F(MoreGManagerTest, RelativeImageLinksAreFetchedFromBesideTheCatalogue) {
    ServeCatalogue({200, json{{"allData",
                               {Entry("Near", true, "near.png", "images/near.png"),
                                Entry("Top", true, "top.png", "/top.png")}}}
                             .dump()});
    Serve("/MoreGames/images/near.png", {200, test::PngOf(6, 6, 30)});
    Serve("/top.png", {200, test::PngOf(7, 7, 40)});
    MoreGamesManager& m = Start(true);
    Run(2);
    EXPECT_TRUE(m.HAS_GRABBED_DATA());
    EXPECT_EQ(test::PictureSize(Cached("near.png")), (std::pair{6, 6}));
    EXPECT_EQ(test::PictureSize(Cached("top.png")), (std::pair{7, 7}));
}

TEST_F(MoreGManagerTest, ReadinessWaitsForTheLastImageOnDisk) {
    const json catalogue = {{"allData",
                             {Entry("Fast", true, "fast.png", ImageUrl("fast")),
                              Entry("Slow", true, "slow.png", ImageUrl("slow"))}}};
    ServeCatalogue({200, catalogue.dump()});
    Serve("/img/fast", {200, test::PngOf(4, 4, 10)});
    Serve("/img/slow", {200, test::PngOf(5, 5, 20)});
    // The server holds this reply back until Release, which leaves one of the two downloads open
    // for as long as the test needs.
    stallPath = "/img/slow";
    MoreGamesManager& m = Start(true);
    Run(2);  // past the first completion checks
    EXPECT_TRUE(fs::exists(Cached("fast.png")));
    EXPECT_FALSE(fs::exists(Cached("slow.png")));
    // One of two pictures is saved, which is not enough: a panel opened now would miss a file.
    EXPECT_EQ(m.savedTextureCount(), 1u);
    EXPECT_FALSE(m.HAS_GRABBED_DATA());
    server.Release();
    stallPath.clear();
    Run(1);
    EXPECT_TRUE(fs::exists(Cached("slow.png")));
    EXPECT_TRUE(m.HAS_GRABBED_DATA());
}

// The picture is downloaded again at the second start, so the hit count reaches 2, but a usable
// file already in the cache wins over the download. The 9x3 file put there by the test must
// therefore survive byte for byte although the host serves 6x6.
TEST_F(MoreGManagerTest, ASecondStartKeepsTheCachedFiles) {
    const json catalogue = {{"allData", {Entry("One", true, "one.png", ImageUrl("one"))}}};
    ServeCatalogue({200, catalogue.dump()});
    Serve("/img/one", {200, test::PngOf(6, 6, 30)});
    Start(true);
    Run(2);
    ASSERT_EQ(test::PictureSize(Cached("one.png")), (std::pair{6, 6}));
    // The picture on disk is not what the host serves now: it must stay as it is.
    const std::string onDisk = test::PngOf(9, 3, 40);
    Touch(Cached("one.png"), onDisk);

    Log::Capture log;
    MoreGamesManager& m = Start(true);
    Run(2);
    EXPECT_EQ(Hits("/img/one"), 2);
    EXPECT_TRUE(m.HAS_GRABBED_DATA());
    // The log capture began after the first start, so a count of 0 speaks for the second start
    // alone.
    EXPECT_EQ(log.Count("Texture Saved to: "), 0);
    EXPECT_EQ(ReadAll(Cached("one.png")), onDisk);
}

// Failures fall into two groups. A catalogue that cannot be taken in stops before any polling, so
// checkAttempts stays 0. With a readable catalogue the manager polls for completion, gives up
// after 200 checks and is still not ready. An empty list belongs to the second group: with no game
// listed it never counts as finished.
TEST_F(MoreGManagerTest, BadDownloadsAndBadCataloguesNeverBecomeReady) {
    const std::string oneGame =
        json{{"allData", {Entry("One", true, "one.png", ImageUrl("one"))}}}.dump();
    const std::string catalogueMissing =
        "cannot download " + MoreGamesManager::MORE_GAMES_JSON_URL() + ": HTTP 404";
    struct Case {
        const char* name;
        test::Reply catalogue;
        test::Reply image;
        std::string logged;    // a line that must appear ("" for none)
        int completionChecks;  // 0: the catalogue was never taken in, so nothing was polled
    };
    const Case cases[] = {
        {"catalogue missing", {404, ""}, {200, ""}, catalogueMissing, 0},
        {"catalogue not JSON", {200, "{\"allData\": [ {"}, {200, ""}, "is not valid JSON", 0},
        {"allData not a list",
         {200, "{\"allData\": \"none\"}"},
         {200, ""},
         "\"allData\" is not an array",
         0},
        {"member of the wrong type",
         {200, "{\"allData\": [{\"gameState\": \"yes\"}]}"},
         {200, ""},
         "entry 0: \"gameState\" is not a boolean",
         0},
        {"catalogue a JSON list", {200, "[1, 2]"}, {200, ""}, "is not a JSON object", 0},
        {"empty catalogue", {200, "{\"allData\": []}"}, {200, ""}, "", 200},
        {"image missing",
         {200, oneGame},
         {404, ""},
         "cannot download " + ImageUrl("one") + ": HTTP 404",
         200},
        {"image not an image",
         {200, oneGame},
         {200, "GIF89a but not really"},
         "cannot be used",
         200},
        {"image declaring 16000x16000 in 65 bytes",
         {200, oneGame},
         {200, TinyPngText(16000, 16000)},
         "16000x16000 pixels is outside 1..4096",
         200},
        {"image whose data inflates to 8 MiB in a 1x1 picture",
         {200, oneGame},
         {200, BombText()},
         "inflates past the 5 bytes its 1x1 picture needs",
         200},
    };
    // No catalogue below names this file, so it has to survive every failure: cached files are
    // deleted only for entries that are listed as withdrawn.
    Touch(Cached("keep.png"), "kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeCatalogue(c.catalogue);
        Serve("/img/one", c.image);
        Log::Capture log;
        MoreGamesManager& m = Start(true);
        // All 200 checks fit in these 55 s, so they are at most about 0.27 s apart. A shorter run
        // would read checkAttempts before it has reached its end.
        Run(55);  // past the last of the 200 completion checks
        EXPECT_FALSE(m.HAS_GRABBED_DATA());
        EXPECT_EQ(m.checkAttempts, c.completionChecks);
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
        // Each refused picture must leave nothing under its final name, or a later start would
        // take the file for a cached one.
        EXPECT_FALSE(fs::exists(Cached("one.png")));
        EXPECT_EQ(ReadAll(Cached("keep.png")), "kept");
    }
}

// Unlike an empty list, a list with only withdrawn games is a complete answer: there is nothing to
// download, so the manager is ready at once with no game to show.
TEST_F(MoreGManagerTest, AnAllWithdrawnCatalogueIsReadyWithNothingToPromote) {
    ServeCatalogue(
        {200, json{{"allData", {Entry("Gone", false, "gone.png", ImageUrl("gone"))}}}.dump()});
    MoreGamesManager& m = Start(true);
    Run(2);
    EXPECT_TRUE(m.HAS_GRABBED_DATA());
    EXPECT_TRUE(m.PROMOTABLE_GAMESDATA().empty());
}

TEST_F(MoreGManagerTest, ACopyInALaterSceneRemovesItself) {
    ServeCatalogue({200, json{{"allData", json::array()}}.dump()});
    MoreGamesManager& first = Start(true);
    // The copy gets the same client and the direct flag, so nothing but the singleton check keeps
    // it from running a second fetch.
    world->RegisterScene(1, "Level", [this](World& w) {
        w.CreateObject("MoreGamesServices").AddComponentWith<MoreGamesManager>([&](MoreGamesManager& m) {
            m.grabDataDirectly = true;
            m.httpClient = &client;
        });
    });
    world->LoadScene(1);
    Run(0.5);
    // The first manager keeps the instance slot, and the object count of 1 shows that the copy's
    // whole object went, not just its component.
    EXPECT_EQ(MoreGamesManager::instance.get(), &first);
    EXPECT_EQ(world->FindAll("MoreGamesServices").size(), 1u);
}

// The file's mere presence is not enough to keep it: each start checks that the cached picture can
// be used. If it cannot, the reason is logged and the download takes its place, where a usable
// file would have been left alone.
TEST_F(MoreGManagerTest, ACachedPictureThatCannotBeUsedIsReplacedByTheDownload) {
    const std::string good = test::PngOf(6, 6, 30);
    const struct {
        const char* name;
        std::string onDisk;
        const char* why;
    } cases[] = {
        {"empty, as a full disk left it", "", "the file is empty"},
        {"cut short", good.substr(0, good.size() - 5), "the PNG is cut short"},
        {"not a picture", "old bytes, nothing like a PNG at all.....................", "not a PNG"},
    };
    ServeCatalogue({200, json{{"allData", {Entry("One", true, "one.png", ImageUrl("one"))}}}.dump()});
    // Served as 8x4 while the damaged file comes from a 6x6 picture, so the final size shows which
    // of the two is on disk.
    Serve("/img/one", {200, test::PngOf(8, 4, 50)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Touch(Cached("one.png"), c.onDisk);
        Log::Capture log;
        MoreGamesManager& m = Start(true);
        Run(2);
        EXPECT_TRUE(m.HAS_GRABBED_DATA());
        EXPECT_TRUE(log.Contains("the cached picture " + Cached("one.png").string() +
                                 " cannot be used (" + c.why));
        EXPECT_EQ(test::PictureSize(Cached("one.png")), (std::pair{8, 4}));
    }
}

TEST_F(MoreGManagerTest, AStartWithEveryPictureCachedDecodesNoDownload) {
    const json catalogue = {{"allData", {Entry("One", true, "one.png", ImageUrl("one"))}}};
    ServeCatalogue({200, catalogue.dump()});
    Serve("/img/one", {200, test::PngOf(6, 6, 30)});
    Start(true);
    Run(2);
    ASSERT_EQ(test::PictureSize(Cached("one.png")), (std::pair{6, 6}));
    // Were the download decoded, this one would be refused and the start never become ready.
    Serve("/img/one", {200, BombText()});
    Log::Capture log;
    MoreGamesManager& m = Start(true);
    Run(2);
    // The second start still fetches the bytes; what it saves is the decoding, which is skipped
    // once the cached file has been found usable.
    EXPECT_EQ(Hits("/img/one"), 2);
    EXPECT_TRUE(m.HAS_GRABBED_DATA());
    EXPECT_EQ(log.Count("cannot be used"), 0);
    EXPECT_EQ(test::PictureSize(Cached("one.png")), (std::pair{6, 6}));
}

TEST_F(MoreGManagerTest, AFullDiskCachesNoPictureAndLeavesNoTemporaryUntilSpaceComesBack) {
    const json catalogue = {{"allData", {Entry("One", true, "one.png", ImageUrl("one"))}}};
    ServeCatalogue({200, catalogue.dump()});
    Serve("/img/one", {200, test::PngOf(6, 6, 30)});
    // Has to outlive the first start's Run, since the layer keeps using it until Set(nullptr)
    // below.
    FullDisk disk;
    FileLayer::Set(&disk);
    Log::Capture log;
    MoreGamesManager& m = Start(true);
    Run(3);
    // The download itself succeeded, but a picture counts only once it is on disk, so a failed
    // write keeps the start from becoming ready.
    EXPECT_FALSE(m.HAS_GRABBED_DATA());
    EXPECT_TRUE(log.Contains("MoreGManager: cannot write " + Cached("one.png").string() +
                             ": cannot write the file: the disk is full"));
    EXPECT_EQ(log.Count("Texture Saved to: "), 0);
    EXPECT_FALSE(fs::exists(Cached("one.png")));
    // Pictures are written to a .tmp file first. The failed one has to be removed, or each start
    // on a full disk could leave another behind.
    EXPECT_FALSE(AnyTemporary(Cached("one.png").parent_path()));

    // With normal writes back, a new start repairs the cache by itself: nothing stored by the
    // failed one stands in its way.
    FileLayer::Set(nullptr);
    MoreGamesManager& next = Start(true);
    Run(2);
    EXPECT_TRUE(next.HAS_GRABBED_DATA());
    EXPECT_EQ(test::PictureSize(Cached("one.png")), (std::pair{6, 6}));
}

// Three limits work in turn. Of 40 listed games the first 12, g0 to g11, are read; their downloads
// run side by side up to kMaxDownloadsInFlight; and the byte budget of ten pictures lets 10 be
// saved and turns 2 away.
TEST_F(MoreGManagerTest, TheCatalogueTheDownloadsAtOnceAndTheCacheAreBounded) {
    json list = json::array();
    for (int i = 0; i < 40; ++i)
        list.push_back(Entry("Game " + std::to_string(i), true, "g" + std::to_string(i) + ".png",
                             ImageUrl("g" + std::to_string(i))));
    ServeCatalogue({200, json{{"allData", list}}.dump()});
    const std::string picture = test::PngOf(16, 16, 90);
    for (int i = 0; i < 40; ++i) Serve("/img/g" + std::to_string(i), {200, picture});

    Log::Capture log;
    MoreGamesManager& m = Start(true, [&](World& w) {
        // The limits are lowered on the manager found in the new world, before the Run below reads
        // the catalogue.
        MoreGamesManager& manager = *w.FindComponent<MoreGamesManager>();
        manager.maxCatalogueEntries = 12;
        // Room for ten of the twelve pictures.
        manager.maxCacheBytes = static_cast<std::int64_t>(picture.size()) * 10;
    });
    Run(4);
    EXPECT_TRUE(log.Contains("MoreGManager: the catalogue lists 40 games; only the first 12 are read"));
    // The cut falls between index 11 and 12: the last game read is asked for once, the next one
    // not at all.
    EXPECT_EQ(Hits("/img/g11"), 1);
    EXPECT_EQ(Hits("/img/g12"), 0);
    // The server records the highest number of picture requests it had open together, so this
    // holds for the whole run and not just for its end.
    EXPECT_LE(mostImagesAtOnce.load(), promo_cache::kMaxDownloadsInFlight);
    EXPECT_GE(mostImagesAtOnce.load(), 2) << "downloads still run side by side";
    EXPECT_EQ(log.Count("Texture Saved to: "), 10);
    EXPECT_EQ(log.Count("the picture cache is full"), 2);
    // The games the cache had no room for leave the panel; the others are ready.
    EXPECT_EQ(m.PROMOTABLE_GAMESDATA().size(), 10u);
    // Games turned away by the full cache are dropped from the list instead of waited for, so the
    // start can still finish, unlike one whose download failed.
    EXPECT_TRUE(m.HAS_GRABBED_DATA());
}

// The longer side is brought down to 1024 and the shape is kept: 2000x500 is scaled by 1024/2000 =
// 0.512, which gives 1024x256. A picture that already fits, like the 300x200 one, is stored at its
// own size and not enlarged.
TEST_F(MoreGManagerTest, APictureLargerThanAPanelTileIsCachedScaledDownToOne) {
    ServeCatalogue({200, json{{"allData",
                               {Entry("Wide", true, "wide.png", ImageUrl("wide")),
                                Entry("Small", true, "small.png", ImageUrl("small"))}}}
                             .dump()});
    Serve("/img/wide", {200, test::PngOf(2000, 500, 60)});
    Serve("/img/small", {200, test::PngOf(300, 200, 60)});
    MoreGamesManager& m = Start(true);
    Run(3);
    EXPECT_TRUE(m.HAS_GRABBED_DATA());
    EXPECT_EQ(test::PictureSize(Cached("wide.png")), (std::pair{1024, 256}));
    EXPECT_EQ(test::PictureSize(Cached("small.png")), (std::pair{300, 200}));
}

}  // namespace
}  // namespace lh
