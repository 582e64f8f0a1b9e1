// lullaby_promo_art: draws the promo pictures of the demo web host's more-games catalogue and
// writes them as PNG through the engine's codec. The pictures in webhost/MoreGames/images/ are
// its output:
//   build/lullaby_promo_art --out webhost/MoreGames/images
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/image/image_codec.h"
#include "tools/promo_art/promo_canvas.h"

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using lh::tools::PromoCanvas;

// Square, like the panel's spots; the panel scales them down to fit.
constexpr int kSidePixels = 256;
constexpr int kTitlePixels = 24;
// The title band runs from here to the bottom edge: 52 pixels high, centred on y = 230. It is laid
// over the finished scene at 0.72 opacity, so whatever a scene paints below y = 204 shows only
// dimly.
constexpr float kTitleBandTop = 204.0f;
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One picture: `file` is the name written inside the --out folder, `title` the text drawn in the
// band, and `paint` draws the scene on a new canvas before the band and title go on top.
struct Promo {
    const char* file;
    const char* title;
    std::function<void(PromoCanvas&)> paint;
};

// Reseeding on entry keeps a scene's stars independent of whatever drew random numbers before it.
// Centres stay at least 4 pixels from the left, right and top edges, more than the largest radius
// of 1.6, so no star is cut off there.
void Stars(PromoCanvas& c, int count, float maxY, unsigned long long seed) {
    lh::Random::Seed(seed);
    for (int i = 0; i < count; ++i)
        c.Disc({lh::Random::Range(4.0f, 252.0f), lh::Random::Range(4.0f, maxY)},
               lh::Random::Range(0.6f, 1.6f), vec4(1, 1, 0.9f, lh::Random::Range(0.5f, 1.0f)));
}

// Scenes are painted back to front, since each shape covers what is already there. The gradient
// has to come first: it is opaque and fills the whole canvas.
void CradleWatch(PromoCanvas& c) {
    c.VerticalGradient({0.05f, 0.07f, 0.20f}, {0.20f, 0.16f, 0.38f});
    Stars(c, 40, 150, 11);
    c.Glow({176, 62}, 70, vec4(1.0f, 0.9f, 0.6f, 0.35f));
    // The bite is a disc of the same radius moved right and up (y grows downwards), so the lit
    // part is left at the lower left, about 14 pixels thick at its widest, the length of (12, -8).
    c.Crescent({176, 62}, 30, {12, -8}, vec4(1.0f, 0.93f, 0.7f, 1));
    // A cot: rails on a base, a sleeping bundle inside.
    c.RoundedBox({110, 172}, {62, 6}, 3, vec4(0.82f, 0.62f, 0.42f, 1));
    // Seven bars, centred from x = 56 to x = 164 in steps of 18 and reaching from y = 126 to 170,
    // so their ends meet the base and the top rail. The bundle comes last and lies in front of
    // them.
    for (int i = 0; i < 7; ++i)
        c.RoundedBox({56.0f + i * 18.0f, 148}, {3, 22}, 2, vec4(0.82f, 0.62f, 0.42f, 1));
    c.RoundedBox({110, 128}, {62, 5}, 3, vec4(0.90f, 0.70f, 0.48f, 1));
    c.Ellipse({104, 158}, {30, 10}, vec4(0.70f, 0.80f, 1.0f, 0.9f));
}

void LanternHollow(PromoCanvas& c) {
    c.VerticalGradient({0.04f, 0.16f, 0.14f}, {0.02f, 0.06f, 0.05f});
    // Tree heights cycle through 90, 114 and 138. Each tree is 60 wide but they stand 48 apart, so
    // they overlap into a wood; the outer two hang over the canvas edges, where the canvas clips
    // them.
    for (int i = 0; i < 6; ++i) {
        const float x = 10.0f + i * 48.0f, h = 90.0f + (i % 3) * 24.0f;
        c.Triangle({x - 30, 200}, {x + 30, 200}, {x, 200 - h}, vec4(0.05f, 0.28f, 0.20f, 1));
    }
    // Drawn after the trees and before the lantern, so the light tints the wood while the lantern
    // itself stays crisp.
    c.Glow({128, 120}, 90, vec4(1.0f, 0.75f, 0.3f, 0.55f));
    c.RoundedBox({128, 84}, {10, 4}, 2, vec4(0.25f, 0.2f, 0.15f, 1));
    c.RoundedBox({128, 120}, {20, 30}, 8, vec4(1.0f, 0.82f, 0.42f, 1));
    c.RoundedBox({128, 120}, {12, 22}, 6, vec4(1.0f, 0.95f, 0.75f, 1));
    c.RoundedBox({128, 154}, {24, 4}, 2, vec4(0.25f, 0.2f, 0.15f, 1));
}

void PantryPanic(PromoCanvas& c) {
    c.VerticalGradient({0.98f, 0.70f, 0.36f}, {0.86f, 0.40f, 0.20f});
    const vec4 shelf(0.45f, 0.25f, 0.12f, 1);
    const vec4 lids[] = {{0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.55f, 0.3f, 1}, {0.95f, 0.85f, 0.3f, 1}};
    for (int row = 0; row < 2; ++row) {
        const float base = 100.0f + row * 86.0f;
        c.RoundedBox({128, base + 4}, {118, 5}, 2, shelf);
        // `h` is half the jar's height, so a centre at base - h stands the jar on the shelf and
        // base - 2h is its top. With base 100 and h 38 the jar spans y = 24 to 100 and its lid 16
        // to 26, overlapping by 2. The same (i + row) % 3 picks height and lid colour, so each
        // height has its own colour and the second row is shifted by one.
        for (int i = 0; i < 4; ++i) {
            const float x = 44.0f + i * 56.0f, h = 26.0f + ((i + row) % 3) * 6.0f;
            c.RoundedBox({x, base - h}, {18, h}, 6, vec4(0.92f, 0.95f, 1.0f, 0.85f));
            c.RoundedBox({x, base - 2 * h - 3}, {19, 5}, 2, lids[(i + row) % 3]);
        }
    }
}

void MothGarden(PromoCanvas& c) {
    c.VerticalGradient({0.22f, 0.10f, 0.32f}, {0.45f, 0.22f, 0.46f});
    Stars(c, 20, 100, 23);
    c.Wave(176, 6, 90, 0.5f, vec4(0.12f, 0.30f, 0.18f, 1));
    for (int i = 0; i < 5; ++i) {
        const vec2 at{32.0f + i * 48.0f, 168.0f + (i % 2) * 8.0f};
        // Five petals a fifth of a turn apart (1.2566 is 2 pi / 5), 8 pixels out from the middle.
        // The yellow disc follows them because it must cover their inner edges.
        for (int k = 0; k < 5; ++k) {
            const float a = k * 1.2566f;
            c.Disc(at + 8.0f * vec2(std::cos(a), std::sin(a)), 6, vec4(1.0f, 0.75f, 0.85f, 1));
        }
        c.Disc(at, 4, vec4(1.0f, 0.9f, 0.4f, 1));
    }
    const vec2 moth{128, 86};
    c.Glow(moth, 60, vec4(0.9f, 0.85f, 1.0f, 0.3f));
    // Wings are mirrored by the sign of the x offset, so change both of a pair together. The body
    // is drawn over their inner ends, and the spots share the upper wings' centres.
    c.Ellipse(moth + vec2(-26, -8), {26, 18}, vec4(0.88f, 0.82f, 0.70f, 1));
    c.Ellipse(moth + vec2(26, -8), {26, 18}, vec4(0.88f, 0.82f, 0.70f, 1));
    c.Ellipse(moth + vec2(-18, 14), {16, 12}, vec4(0.80f, 0.72f, 0.60f, 1));
    c.Ellipse(moth + vec2(18, 14), {16, 12}, vec4(0.80f, 0.72f, 0.60f, 1));
    c.Ellipse(moth, {6, 22}, vec4(0.40f, 0.30f, 0.25f, 1));
    c.Disc(moth + vec2(-26, -8), 6, vec4(0.45f, 0.3f, 0.5f, 1));
    c.Disc(moth + vec2(26, -8), 6, vec4(0.45f, 0.3f, 0.5f, 1));
}

void TidepoolKeeper(PromoCanvas& c) {
    c.VerticalGradient({0.55f, 0.85f, 0.95f}, {0.95f, 0.85f, 0.65f});
    c.Disc({200, 50}, 22, vec4(1.0f, 0.95f, 0.6f, 1));
    // Each wave fills everything from its curve down to the bottom edge, so they must go from the
    // highest to the lowest; the last, sand-coloured one would otherwise be flooded by the blue
    // ones.
    c.Wave(96, 6, 70, 0.0f, vec4(0.10f, 0.45f, 0.70f, 1));
    c.Wave(118, 5, 55, 1.3f, vec4(0.15f, 0.58f, 0.80f, 1));
    c.Wave(150, 4, 80, 2.1f, vec4(0.93f, 0.82f, 0.58f, 1));
    c.Ellipse({90, 176}, {22, 14}, vec4(0.95f, 0.55f, 0.45f, 1));
    // Five ribs fan out from one point at the shell's bottom, (90, 190), to 6-pixel-wide ends at y
    // = 164, spaced 9 apart.
    for (int k = -2; k <= 2; ++k)
        c.Triangle({90, 190}, {90.0f + k * 9.0f - 3, 164}, {90.0f + k * 9.0f + 3, 164},
                   vec4(0.85f, 0.42f, 0.35f, 0.8f));
    c.Disc({170, 180}, 9, vec4(0.95f, 0.45f, 0.25f, 1));
    for (int k = 0; k < 5; ++k) {
        // Taking off a quarter turn (1.5708) points the first arm straight up. Each arm is a wedge
        // with its tip at the centre, opening 0.25 radians to either side, so it is about 10
        // pixels wide at its outer end.
        const float a = k * 1.2566f - 1.5708f;
        c.Triangle({170, 180}, {170 + 20 * std::cos(a - 0.25f), 180 + 20 * std::sin(a - 0.25f)},
                   {170 + 20 * std::cos(a + 0.25f), 180 + 20 * std::sin(a + 0.25f)},
                   vec4(0.95f, 0.45f, 0.25f, 1));
    }
}

void QuietOrchard(PromoCanvas& c) {
    c.VerticalGradient({0.70f, 0.88f, 0.98f}, {0.62f, 0.82f, 0.50f});
    c.Wave(170, 5, 120, 0.0f, vec4(0.35f, 0.62f, 0.28f, 1));
    for (int t = 0; t < 2; ++t) {
        const float x = 78.0f + t * 100.0f;
        c.RoundedBox({x, 160}, {8, 30}, 3, vec4(0.45f, 0.30f, 0.18f, 1));
        // The crown goes over the trunk's top: the trunk starts at y = 130 and this disc reaches
        // down to 144, so no gap shows between them.
        c.Disc({x, 100}, 44, vec4(0.20f, 0.55f, 0.25f, 1));
        c.Disc({x - 24, 118}, 28, vec4(0.22f, 0.60f, 0.28f, 1));
        c.Disc({x + 24, 118}, 28, vec4(0.22f, 0.60f, 0.28f, 1));
        for (int k = 0; k < 5; ++k)
            c.Disc({x - 28.0f + k * 14.0f, 96.0f + (k % 2) * 22.0f}, 6,
                   vec4(0.85f, 0.15f, 0.15f, 1));
    }
}

// The catalogue's games; the last one is the withdrawn entry, drawn all the same.
const std::vector<Promo>& Promos() {
    // Built on the first call and kept. The order here is the order in which the pictures are
    // drawn and written.
    static const std::vector<Promo> promos = {
        {"cradle-watch.png", "Cradle Watch", CradleWatch},
        {"lantern-hollow.png", "Lantern Hollow", LanternHollow},
        {"pantry-panic.png", "Pantry Panic", PantryPanic},
        {"moth-garden.png", "Moth Garden", MothGarden},
        {"tidepool-keeper.png", "Tidepool Keeper", TidepoolKeeper},
        {"quiet-orchard.png", "Quiet Orchard", QuietOrchard},
    };
    return promos;
}

// Exit status 2 marks a bad command line; failures while drawing or writing return 1 from main.
int UsageError(const std::string& what) {
    std::fprintf(stderr,
                 "lullaby_promo_art: %s\nusage: lullaby_promo_art --out DIR [--font FILE]\n",
                 what.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, font = kDefaultFont;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The word after a flag is taken as its value whatever it looks like, and a repeated flag
        // keeps the last value. A flag at the very end has no value, so it falls through to the
        // same error as an unknown one.
        if ((a == "--out" || a == "--font") && i + 1 < argc)
            (a == "--out" ? out : font) = argv[++i];
        else
            return UsageError("unknown or incomplete flag " + a);
    }
    if (out.empty()) return UsageError("--out DIR is needed");
    std::error_code ec;
    // An existing folder is no error. If the folder cannot be made, that surfaces below, when the
    // first picture cannot be written.
    std::filesystem::create_directories(out, ec);
    for (const Promo& p : Promos()) {
        // A new canvas for each picture, so nothing carries over from the one before.
        PromoCanvas canvas(kSidePixels, kSidePixels);
        p.paint(canvas);
        canvas.RoundedBox({128, (kTitleBandTop + kSidePixels) / 2},
                          {128, (kSidePixels - kTitleBandTop) / 2}, 0,
                          vec4(0.05f, 0.04f, 0.08f, 0.72f));
        std::string error;
        // The first failure ends the run; pictures already written stay in the folder.
        if (!canvas.Text(p.title, {128, (kTitleBandTop + kSidePixels) / 2}, kTitlePixels,
                         vec4(1, 0.95f, 0.85f, 1), font, &error))
            return std::fprintf(stderr, "lullaby_promo_art: %s\n", error.c_str()), 1;
        std::vector<std::uint8_t> png;
        if (!lh::ImageCodec::EncodePng(canvas.image(), png, &error))
            return std::fprintf(stderr, "lullaby_promo_art: %s: %s\n", p.file, error.c_str()), 1;
        const std::filesystem::path file = std::filesystem::path(out) / p.file;
        std::ofstream f(file, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
        // A stream that failed to open is already in the failed state, so opening needs no check
        // of its own.
        if (!f)
            return std::fprintf(stderr, "lullaby_promo_art: cannot write %s\n", file.c_str()), 1;
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
