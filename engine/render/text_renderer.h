#pragma once
// Text through SDL_ttf and DejaVu Sans: white glyphs on transparent, cached per (text, size,
// wrap, weight) so a label that does not change costs a hash lookup per frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace lh {

class TextRenderer {
public:
    explicit TextRenderer(Renderer& renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    TextTexture Render(std::string_view utf8, int pixelSize, int wrapWidthPx, bool bold);
    glm::ivec2 Measure(std::string_view utf8, int pixelSize, int wrapWidthPx, bool bold);
    // Drops every cached texture (before the GL context goes away).
    void Clear();

    // The font file: assets/fonts/ next to the executable (or a parent folder of it), then the
    // system's DejaVu folder. Empty when neither has it.
    static std::string FindFont(bool bold);

private:
    struct Entry {
        std::string text;
        int pixelSize, wrap;
        bool bold;
        TextTexture result;
        std::uint64_t lastUse;
    };
    // One open font per weight, set to the size asked for before each use: every open font
    // holds its own copy of the file's tables and a glyph cache, so one per size (a dozen in a
    // level's UI) cost megabytes.
    struct FontSlot {
        bool opened = false;
        TTF_Font* font = nullptr;  // null when this weight could not be opened
        int pixelSize = 0;         // the size it is set to
    };
    TTF_Font* Font(int pixelSize, bool bold);
    static std::uint64_t Key(std::string_view text, int pixelSize, int wrap, bool bold);
    Entry* Find(std::string_view text, int pixelSize, int wrap, bool bold);
    void EvictOldest();

    Renderer& renderer_;
    std::unordered_multimap<std::uint64_t, Entry> cache_;
    FontSlot fonts_[2];  // regular, bold
    std::uint64_t useClock_ = 0;
    bool warnedNoFont_ = false;
};

}  // namespace lh
