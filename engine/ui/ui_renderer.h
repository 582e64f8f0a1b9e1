#pragma once
// Turns a canvas's draw list into the renderer's UI quads: rectangles as they are, text
// rendered once per distinct string and size (the renderer caches it), aligned in its rect
// and centred vertically, pictures loaded from their PNG file on first use.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/frame_data.h"
#include "engine/ui/ui_draw_list.h"

namespace lh {

class Renderer;
class World;

class UiRenderer {
public:
    // Appends the quads of every active canvas of `world` (lowest sortOrder first), laid out
    // for a screen of `screenPx`.
    void AppendWorld(Renderer& renderer, World& world, glm::ivec2 screenPx, FrameData& frame);
    void Append(Renderer& renderer, const std::vector<UiDrawCmd>& cmds, FrameData& frame);
    // Forgets loaded pictures (their textures go with the renderer).
    void Clear() { pictures_.clear(); }

private:
    TextureId Picture(Renderer& renderer, const std::string& path);
    std::unordered_map<std::string, TextureId> pictures_;
    std::vector<UiDrawCmd> scratch_;
};

}  // namespace lh
