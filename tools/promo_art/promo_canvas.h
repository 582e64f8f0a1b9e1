#pragma once
// A small RGBA canvas for the demo host's promo art: gradients, soft-edged shapes drawn from
// their distance fields, and text. Colours are 0..1, drawn over what is there by their alpha.
#include <string>

#include <glm/glm.hpp>

#include "engine/image/image_codec.h"

namespace lh::tools {

class PromoCanvas {
public:
    PromoCanvas(int width, int height);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const DecodedImage& image() const { return image_; }

    // Top colour to bottom colour.
    void VerticalGradient(glm::vec3 top, glm::vec3 bottom);
    // A glow: `colour` fading out from `centre` to nothing at `radius` pixels.
    void Glow(glm::vec2 centre, float radius, glm::vec4 colour);
    void Disc(glm::vec2 centre, float radius, glm::vec4 colour);
    // A crescent: the disc with a second disc, shifted by `bite`, taken out of it.
    void Crescent(glm::vec2 centre, float radius, glm::vec2 bite, glm::vec4 colour);
    void RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius, glm::vec4 colour);
    void Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 colour);
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour);
    // A band below the curve y = baseY + amplitude * sin(x * 2 pi / wavelength + phase).
    void Wave(float baseY, float amplitude, float wavelength, float phase, glm::vec4 colour);
    // Text centred on `centre`, `pixelSize` high, in the font file at `fontPath`; false with a
    // reason when the font cannot be used.
    bool Text(const std::string& text, glm::vec2 centre, int pixelSize, glm::vec4 colour,
              const std::string& fontPath, std::string* error);

private:
    // Blends `colour` into every pixel by the coverage that `distance` (negative inside,
    // pixels) gives at its centre, over the box [lo, hi].
    template <class Distance>
    void Fill(glm::vec2 lo, glm::vec2 hi, glm::vec4 colour, Distance distance);
    void Blend(int x, int y, glm::vec4 colour, float coverage);

    DecodedImage image_;
};

}  // namespace lh::tools
