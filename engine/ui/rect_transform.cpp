/*
 * Resolves a widget's rect from its anchor, pivot, offset and size, and creates objects that carry
 * one. LayoutRect climbs to the nearest ancestor with a RectTransform or a Canvas, recursing
 * through the former, and feeds that rect to RectIn, which the canvas also uses when drawing.
 * Nothing is cached, so a changed field counts from the next call.
 */
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace lh {

void RectTransform::DumpTo(nlohmann::json& rec) const {
    const UiRect r = LayoutRect();
    rec["rect"] = {DumpRound(r.position.x), DumpRound(r.position.y), DumpRound(r.size.x),
                   DumpRound(r.size.y)};
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    // Insets larger than the parent give a zero size, not a negative one.
    if (stretch) return {parent.position + offset, glm::max(parent.size - offset - size, Vec2(0))};
    // A 100x100 widget with anchor and pivot {1, 1} and offset {-40, -40} in a 1280x720 parent at
    // the origin has its pivot at (1240, 680) and its top-left at (1140, 580).
    const Vec2 at = parent.position + anchor * parent.size + offset;
    return {at - pivot * size, size};
}

UiRect RectTransform::LayoutRect() const {
    const GameObject* up = gameObject().parent();
    UiRect parentRect;
    while (up) {
        if (const auto* rt = up->GetComponent<RectTransform>()) {
            parentRect = rt->LayoutRect();
            break;
        }
        if (const auto* c = up->GetComponent<Canvas>()) {
            parentRect = c->safeRect();
            break;
        }
        up = up->parent();
    }
    return RectIn(parentRect);
}

Canvas* RectTransform::canvas() const {
    for (const GameObject* up = gameObject().parent(); up; up = up->parent())
        if (auto* c = up->GetComponent<Canvas>()) return c;
    return nullptr;
}

GameObject& CreateUiObject(GameObject& parent, std::string name, Vec2 anchor, Vec2 pivot,
                           Vec2 offset, Vec2 size) {
    GameObject& o = parent.world().CreateObject(std::move(name), &parent);
    o.AddComponentWith<RectTransform>([&](RectTransform& rt) {
        rt.anchor = anchor;
        rt.pivot = pivot;
        rt.offset = offset;
        rt.size = size;
    });
    return o;
}

GameObject& CreateStretchedUiObject(GameObject& parent, std::string name) {
    GameObject& o = parent.world().CreateObject(std::move(name), &parent);
    o.AddComponentWith<RectTransform>([](RectTransform& rt) {
        rt.stretch = true;
        rt.offset = Vec2(0);
        rt.size = Vec2(0);
    });
    return o;
}

}  // namespace lh
