// Runs the game's window on the demo scene and checks the exit screenshot and the frame
// report. Needs a display (scripts/test runs ctest under Xvfb); skips without one.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string RunCapture(const std::string& cmd, int* status) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    *status = pclose(p);
    return out;
}

TEST(Screenshot, DemoWindowWritesANonBlankPngAndAFrameReport) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("lh_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / "shot.png";
    const std::string cmd =
        std::string("env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy '") + LH_LULLABY_EXE +
        "' --scene Demo --quit-after 1 --no-vsync --frame-report --screenshot '" + png.string() +
        "' --data-dir '" + (dir / "data").string() + "' 2>/dev/null";
    int status = -1;
    const std::string out = RunCapture(cmd, &status);
    if (out.find("frames") == std::string::npos && status != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "the window could not be opened here";
    }
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::regex_search(
        out,
        std::regex(
            R"(frames \d+ cpu_ms median [\d.]+ p99 [\d.]+ frame_ms median [\d.]+ p99 [\d.]+ draws [1-9]\d* tris [1-9]\d* scale [\d.]+)")))
        << out;

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    // Not blank: a real spread of brightness, a lit (reddish) room and bright UI text.
    int bright = 0, red = 0, minLuma = 255, maxLuma = 0;
    for (int y = 0; y < s->h; y += 2) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; x += 2) {
            const Uint8* p = row + x * 4;
            const int luma = (p[0] * 54 + p[1] * 183 + p[2] * 19) / 256;
            minLuma = std::min(minLuma, luma);
            maxLuma = std::max(maxLuma, luma);
            bright += luma > 200;
            red += p[0] > 120 && p[0] > p[1] * 2;
        }
    }
    SDL_FreeSurface(s);
    EXPECT_GT(maxLuma - minLuma, 150);
    EXPECT_GT(bright, 200);  // text and button labels
    EXPECT_GT(red, 2000);    // the red light on the walls
    fs::remove_all(dir);
}

}  // namespace
