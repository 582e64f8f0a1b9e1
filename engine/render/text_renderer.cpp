/*
 * Rasterises UTF-8 strings with SDL_ttf into RGBA textures and keeps them in a bounded cache, so a
 * repeated label skips the rasteriser. Render and Measure clamp their arguments alike, look in the
 * cache, and on a miss ask for the one open font of that weight, resized when needed. Render then
 * repacks, uploads and stores the result, while Measure stores nothing. The cache owns its
 * textures, so a returned handle lasts only until eviction or Clear, and the renderer must outlive
 * this object.
 */
#include "engine/render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"

namespace lh {
namespace {

constexpr std::size_t kMaxCachedTexts = 256;  // textures; the least recently used goes first
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;
constexpr int kParentFoldersSearched = 4;
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

TextRenderer::TextRenderer(Renderer& renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Line(std::string("TTF_Init failed: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    Clear();
    for (FontSlot& f : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

void TextRenderer::Clear() {
    for (auto& [key, e] : cache_) renderer_.DestroyTexture(e.result.texture);
    cache_.clear();
}

std::string TextRenderer::FindFont(bool bold) {
    namespace fs = std::filesystem;
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    if (char* base = SDL_GetBasePath()) {
        fs::path dir(base);
        SDL_free(base);
        std::error_code ec;
        for (int up = 0; up <= kParentFoldersSearched && !dir.empty(); ++up) {
            const fs::path candidate = dir / "assets" / "fonts" / file;
            // The error_code overload reports a folder that cannot be read as not found, where the
            // plain one would throw.
            if (fs::exists(candidate, ec)) return candidate.string();
            // At the root, parent_path returns the path itself, so the climb ends here instead of
            // testing the same folder again.
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    const std::string system = std::string(kSystemFontDir) + file;
    std::error_code ec;
    return fs::exists(system, ec) ? system : std::string();
}

// Returns the weight's shared font set to pixelSize, or null. The font keeps that size only until
// the next call for the same weight, so callers use it at once and do not store it.
TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
    FontSlot& slot = fonts_[bold ? 1 : 0];
    if (!slot.opened) {
        // A failure is remembered too: every label asks each frame, and a missing font must not
        // cost a search of the disk each time.
        slot.opened = true;
        const std::string path = FindFont(bold);
        slot.font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
        slot.pixelSize = pixelSize;
        if (!slot.font && !warnedNoFont_) {
            Log::Line("Text: cannot open DejaVu Sans" +
                      (path.empty() ? std::string() : " at " + path) + ": " + TTF_GetError());
            warnedNoFont_ = true;
        }
    }
    if (!slot.font) return nullptr;
    if (slot.pixelSize != pixelSize) {
        // On failure slot.pixelSize keeps its old value, so the next request for this size tries
        // again.
        if (TTF_SetFontSize(slot.font, pixelSize) != 0) {
            Log::Line("Text: cannot set the font to " + std::to_string(pixelSize) +
                      " px: " + TTF_GetError());
            return nullptr;
        }
        slot.pixelSize = pixelSize;
    }
    return slot.font;
}

// Size and weight are packed into one number with bold in bit 0: 16 px gives 32 regular and 33
// bold. The multipliers spread such small values over the 64 bits, and a wrap of 0 leaves the hash
// as it is. Different labels can still share a key; Find tells them apart.
std::uint64_t TextRenderer::Key(std::string_view text, int pixelSize, int wrap, bool bold) {
    std::uint64_t h = std::hash<std::string_view>{}(text);
    h ^= (static_cast<std::uint64_t>(pixelSize) << 1 | (bold ? 1u : 0u)) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(wrap) * 0xC2B2AE3D27D4EB4Full;
    return h;
}

// The key only narrows the search, so every field is compared, the cheap ones before the text. The
// pointer stays valid until its entry is erased, as the map does not move its elements when it
// grows.
TextRenderer::Entry* TextRenderer::Find(std::string_view text, int pixelSize, int wrap, bool bold) {
    auto [first, last] = cache_.equal_range(Key(text, pixelSize, wrap, bold));
    for (auto it = first; it != last; ++it) {
        Entry& e = it->second;
        if (e.pixelSize == pixelSize && e.wrap == wrap && e.bold == bold && e.text == text)
            return &e;
    }
    return nullptr;
}

// A linear scan, affordable because it runs only when Render adds to a full cache. The texture
// goes first, since the entry holds its handle.
void TextRenderer::EvictOldest() {
    auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
    });
    if (oldest == cache_.end()) return;
    renderer_.DestroyTexture(oldest->second.result.texture);
    cache_.erase(oldest);
}

TextTexture TextRenderer::Render(std::string_view utf8, int pixelSize, int wrapWidthPx, bool bold) {
    if (utf8.empty()) return {};
    // Clamped before the lookup so that key and entry hold the values really used: sizes 600 and
    // 900 both become 512 and share a texture. A negative wrap would turn into a huge Uint32
    // below, while 0 breaks lines only at newlines.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    wrapWidthPx = std::max(wrapWidthPx, 0);
    if (Entry* hit = Find(utf8, pixelSize, wrapWidthPx, bold)) {
        hit->lastUse = ++useClock_;
        return hit->result;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {};
    // A string_view need not end in a null, which SDL_ttf requires; the copy later moves into the
    // cache entry.
    std::string text(utf8);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidthPx));
    if (!glyphs) {
        Log::Line("Text: cannot render \"" + text + "\": " + TTF_GetError());
        return {};
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return {};
    // Rows may be padded; repack tightly for the upload.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // A row 3 pixels wide is 12 bytes; with a pitch of 16 the last 4 are left behind.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    TextTexture result{renderer_.CreateTexture(rgba->w, rgba->h, pixels.data()), rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    // A failed upload is not cached, so the next call tries again, and it pushes out no older
    // entry because eviction comes after this test.
    if (result.texture == kNoTexture) return {};
    if (cache_.size() >= kMaxCachedTexts) EvictOldest();
    // The key is made from utf8, not text, because text is moved from in the same call and the
    // arguments have no fixed order.
    cache_.emplace(Key(utf8, pixelSize, wrapWidthPx, bold),
                   Entry{std::move(text), pixelSize, wrapWidthPx, bold, result, ++useClock_});
    return result;
}

glm::ivec2 TextRenderer::Measure(std::string_view utf8, int pixelSize, int wrapWidthPx, bool bold) {
    if (utf8.empty()) return {0, 0};
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    wrapWidthPx = std::max(wrapWidthPx, 0);
    // A hit leaves lastUse alone, so measuring a label does not protect it from eviction.
    if (const Entry* hit = Find(utf8, pixelSize, wrapWidthPx, bold))
        return {hit->result.width, hit->result.height};
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {0, 0};
    const std::string text(utf8);
    // A newline needs the wrapped layout even without a width, since TTF_SizeUTF8 measures a
    // single line.
    const bool multiLine = wrapWidthPx > 0 || text.find('\n') != std::string::npos;
    if (!multiLine) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, 0};
        return {w, h};
    }
    // Wrapped layout is only known to SDL_ttf's renderer; measure its surface.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidthPx));
    if (!s) return {0, 0};
    const glm::ivec2 size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

}  // namespace lh
