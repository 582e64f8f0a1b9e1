/*
 * Measures and places a tree of stacks: heights are added up recursively from the children, and
 * Layout walks down with a running y. Measuring and placing both skip inactive children and those
 * without a RectTransform, and must go on agreeing on that, or the measured height would not match
 * the rows.
 */
#include "engine/ui/vertical_stack.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace lh {

namespace {

float HeightOf(const GameObject& child) {
    if (const auto* stack = child.GetComponent<VerticalStack>()) return stack->StackedHeight();
    const auto* rt = child.GetComponent<RectTransform>();
    return rt ? rt->size.y : 0;
}

}  // namespace

RectTransform* VerticalStack::rect() const { return GetComponent<RectTransform>(); }

void VerticalStack::Update() {
    // The outermost stack lays out the whole tree; nested ones would only repeat it.
    const GameObject* parent = gameObject().parent();
    if (parent && parent->GetComponent<VerticalStack>()) return;
    Layout();
}

float VerticalStack::ContentHeight() const {
    float h = 0;
    int n = 0;
    for (const GameObject* child : gameObject().children()) {
        if (!child->activeSelf() || !child->GetComponent<RectTransform>()) continue;
        const float ch = HeightOf(*child);
        if (ch <= 0) continue;  // folded away: no row, no gap
        h += ch;
        ++n;
    }
    // Gaps lie only between rows: heights 20, 0 and 30 with spacing 5 give 55.
    return n > 0 ? h + spacing * static_cast<float>(n - 1) : 0;
}

float VerticalStack::StackedHeight() const {
    const RectTransform* rt = rect();
    const float own = rt ? rt->size.y : 0;
    const float content = ContentHeight();
    // A header 40 high with that content takes 40 + 5 + 55 = 100.
    if (childrenBelow) return content > 0 ? own + spacing + content : own;
    if (fitHeight) return padding.y + content + padding.w;
    return own;
}

void VerticalStack::Layout() {
    RectTransform* self = rect();
    // A header's size.y stays its own row; storing the total there would make it grow with every
    // layout.
    if (fitHeight && !childrenBelow && self) self->size.y = StackedHeight();
    float y = childrenBelow ? (self ? self->size.y : 0) + spacing : padding.y;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        rt->stretch = false;
        rt->anchor = {0, 0};
        rt->pivot = {0, 0};
        rt->offset = {padding.x + indent, y};
        if (auto* nested = child->GetComponent<VerticalStack>()) nested->Layout();
        // A child of zero height is still positioned but does not move y on.
        const float ch = HeightOf(*child);
        if (ch > 0) y += ch + spacing;
    }
}

}  // namespace lh
