/*
 * Paints into an RGBA pixel buffer whose y axis points down. Most shapes hand Fill a signed
 * distance function; Fill turns the distance at each pixel centre into a coverage, and Blend mixes
 * the colour in by it. The gradient, glow, wave and text work out their own coverage and call
 * Blend directly. Blend also clips to the image, so shapes may hang over its edges. Order matters,
 * as each call draws over the results of earlier ones.
 */
#include "tools/promo_art/promo_canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace lh::tools {

namespace {
constexpr float kPi = 3.14159265f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed distance to a rounded box centred on the origin: abs folds the point into one quarter,
// the box is shrunk by r, and r is taken off the distance again. With half (10, 4), r 2 and p (13,
// 0), q is (5, -2) and the result 5 - 2 = 3. `r` should not exceed the smaller half size.
float BoxDistance(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Signed distance to a line through a and b, negative on the side where `inside` lies.
float EdgeDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 inside) {
    // The normal is flipped to point away from `inside`, so the corners may come in either winding
    // order. `a` and `b` must differ, or there is no direction to normalize.
    glm::vec2 n = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
    if (glm::dot(inside - a, n) > 0) n = -n;
    return glm::dot(p - a, n);
}
}  // namespace

PromoCanvas::PromoCanvas(int width, int height) {
    image_.width = width;
    image_.height = height;
    // Starts as opaque white. Blend changes only the three colour bytes, so the alpha byte stays
    // 255 for good.
    image_.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
}

void PromoCanvas::Blend(int x, int y, glm::vec4 colour, float coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    const float a = Clamp01(colour.a * coverage);
    if (a <= 0.0f) return;
    std::uint8_t* p = &image_.rgba[(static_cast<size_t>(y) * image_.width + x) * 4];
    for (int c = 0; c < 3; ++c) {
        // Ordinary "over" mixing on an opaque pixel: black at a = 0.25 over white gives 0.75 * 255
        // = 191.25, stored as 191.
        const float v = p[c] / 255.0f * (1.0f - a) + Clamp01(colour[c]) * a;
        p[c] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
}

// Coverage is 0.5 - distance: half for a pixel centre right on the edge, full from half a pixel
// inside, none from half a pixel outside. The box is widened by a pixel to keep that soft rim,
// then cut to the image; a shape wholly outside leaves the loops empty.
template <class Distance>
void PromoCanvas::Fill(glm::vec2 lo, glm::vec2 hi, glm::vec4 colour, Distance distance) {
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
    const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(hi.x)) + 1);
    const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(hi.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            Blend(x, y, colour, Clamp01(0.5f - distance(glm::vec2(x + 0.5f, y + 0.5f))));
}

void PromoCanvas::VerticalGradient(glm::vec3 top, glm::vec3 bottom) {
    for (int y = 0; y < image_.height; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`; the max avoids dividing by
        // zero on a one-row image.
        const glm::vec3 c = glm::mix(top, bottom, y / float(std::max(1, image_.height - 1)));
        for (int x = 0; x < image_.width; ++x) Blend(x, y, glm::vec4(c, 1.0f), 1.0f);
    }
}

void PromoCanvas::Glow(glm::vec2 centre, float radius, glm::vec4 colour) {
    for (int y = 0; y < image_.height; ++y)
        for (int x = 0; x < image_.width; ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre) / radius;
            // The square falls off quickly: halfway out the coverage is 0.25. Without the d < 1
            // test it would rise again beyond the radius.
            if (d < 1.0f) Blend(x, y, colour, (1.0f - d) * (1.0f - d));
        }
}

void PromoCanvas::Disc(glm::vec2 centre, float radius, glm::vec4 colour) {
    Fill(centre - radius, centre + radius, colour,
         [=](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

void PromoCanvas::Crescent(glm::vec2 centre, float radius, glm::vec2 bite, glm::vec4 colour) {
    Fill(centre - radius, centre + radius, colour, [=](glm::vec2 p) {
        // The larger of two distances is an intersection: inside the disc and outside the shifted
        // one, whose distance is negated.
        return std::max(glm::length(p - centre) - radius, radius - glm::length(p - centre - bite));
    });
}

void PromoCanvas::RoundedBox(glm::vec2 centre, glm::vec2 half, float r, glm::vec4 colour) {
    Fill(centre - half, centre + half, colour,
         [=](glm::vec2 p) { return BoxDistance(p - centre, half, r); });
}

void PromoCanvas::Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 colour) {
    // Distance in the unit circle's space, scaled back by the smaller radius: close enough
    // for a soft edge on art this size.
    const float scale = std::min(radii.x, radii.y);
    // Exact along the shorter axis but too small along the longer: with radii (30, 10), 3 pixels
    // past the long end counts as 1, so that end is softer. Both radii must be above zero.
    Fill(centre - radii, centre + radii, colour,
         [=](glm::vec2 p) { return (glm::length((p - centre) / radii) - 1.0f) * scale; });
}

void PromoCanvas::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
    const glm::vec2 mid = (a + b + c) / 3.0f;
    Fill(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), colour, [=](glm::vec2 p) {
        // A point is inside only when it is inside all three edges, so the largest distance
        // decides. The centroid tells each edge which side is inside.
        return std::max(
            {EdgeDistance(p, a, b, mid), EdgeDistance(p, b, c, mid), EdgeDistance(p, c, a, mid)});
    });
}

void PromoCanvas::Wave(float baseY, float amplitude, float wavelength, float phase,
                       glm::vec4 colour) {
    for (int x = 0; x < image_.width; ++x) {
        const float surface =
            baseY + amplitude * std::sin((x + 0.5f) * 2.0f * kPi / wavelength + phase);
        // Coverage is measured straight down the column. For a surface at 100.25, row 99 gets 0,
        // row 100 gets 0.75 and row 101 gets 1.
        for (int y = std::max(0, static_cast<int>(surface) - 1); y < image_.height; ++y)
            Blend(x, y, colour, Clamp01(y + 0.5f - surface + 0.5f));
    }
}

bool PromoCanvas::Text(const std::string& text, glm::vec2 centre, int pixelSize, glm::vec4 colour,
                       const std::string& fontPath, std::string* error) {
    // SDL_ttf is started by the first call that needs it and stays up for later ones; the font is
    // opened and closed on every call.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pixelSize);
    if (!font) {
        if (error) *error = "cannot open the font " + fontPath + ": " + TTF_GetError();
        return false;
    }
    // The text is rendered in white because only its alpha is used, as coverage; the colour comes
    // from Blend.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    TTF_CloseFont(font);
    SDL_Surface* rgba =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    // Catches a failed rendering and a failed conversion alike, since `rgba` is null after either.
    if (!rgba) {
        if (error) *error = std::string("cannot draw \"") + text + "\": " + TTF_GetError();
        return false;
    }
    const int left = static_cast<int>(std::lround(centre.x - rgba->w / 2.0f));
    const int top = static_cast<int>(std::lround(centre.y - rgba->h / 2.0f));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may be more than w * 4. RGBA32 keeps the bytes in R, G,
        // B, A order on any machine, so alpha is byte 3.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y;
        for (int x = 0; x < rgba->w; ++x) Blend(left + x, top + y, colour, row[x * 4 + 3] / 255.0f);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace lh::tools
