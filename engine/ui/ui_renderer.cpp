/*
 * Goes through the active canvases from the lowest sortOrder up, has each build its draw list and
 * turns every command into a quad at the end of the frame's UI list. Later quads belong on top, so
 * the order of appending is the drawing order. Text and pictures become textures on the way, and
 * pictures are remembered by path.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace lh {

void UiRenderer::AppendWorld(Renderer& renderer, World& world, glm::ivec2 screenPx,
                             FrameData& frame) {
    std::vector<Canvas*> canvases;
    for (const auto& o : world.objects())
        if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled())
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : canvases) {
        // The size is set before the list is built, so the commands come out in pixels of this
        // screen. The scratch list is shared by all canvases and must be emptied for each.
        c->SetScreenSize(screenPx.x, screenPx.y);
        scratch_.clear();
        c->BuildDrawList(world.realtimeSinceStartup(), scratch_);
        Append(renderer, scratch_, frame);
    }
}

void UiRenderer::Append(Renderer& renderer, const std::vector<UiDrawCmd>& cmds, FrameData& frame) {
    for (const UiDrawCmd& cmd : cmds) {
        UiQuad q;
        q.colour = cmd.colour;
        if (cmd.kind == UiDrawCmd::Kind::Quad) {
            q.position = cmd.rect.position;
            q.size = cmd.rect.size;
            q.cornerRadius = cmd.cornerRadius;
            q.texture = cmd.texture;
            if (!q.texture && cmd.picture) q.texture = Picture(renderer, *cmd.picture);
            frame.ui.push_back(q);
            continue;
        }
        // Rounded to the nearest whole pixel and at least 1, so 17.6 gives 18 and 0.2 gives 1.
        const int px = std::max(1, static_cast<int>(std::lround(cmd.fontPx)));
        const int wrap = static_cast<int>(cmd.wrapPx);
        const TextTexture t = renderer.RenderText(cmd.text->text(), px, wrap, cmd.text->bold);
        if (!t.texture) continue;
        const glm::vec2 size(static_cast<float>(t.width), static_cast<float>(t.height));
        // Left alignment keeps the rect's x. Centred, a text 81 wide in a rect at 100 and 200 wide
        // starts at 159.5, floored to 159.
        float x = cmd.rect.position.x;
        if (cmd.text->alignment == TextAlign::Center) x += (cmd.rect.size.x - size.x) * 0.5f;
        if (cmd.text->alignment == TextAlign::Right) x += cmd.rect.size.x - size.x;
        // Whole pixels keep glyphs crisp.
        q.position = {std::floor(x),
                      std::floor(cmd.rect.position.y + (cmd.rect.size.y - size.y) * 0.5f)};
        q.size = size;
        q.texture = t.texture;
        frame.ui.push_back(q);
    }
}

TextureId UiRenderer::Picture(Renderer& renderer, const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    // A broken file logs once (in the renderer) and stays a plain rectangle.
    const TextureId id = renderer.LoadTexturePng(path);
    // Stored whatever the load returned, so a failed path is not tried again on every frame until
    // Clear.
    pictures_[path] = id;
    return id;
}

}  // namespace lh
