/*
 * Maps layout units to screen pixels and flattens the object tree below a canvas into draw
 * commands. BuildDrawList works out the safe area once and starts a Builder at each direct child;
 * Visit then descends, resolving each rect against its parent's layout rect. Transform and fade
 * are passed by value, so a pulse or fade reaches a widget's own subtree but not its siblings.
 * Layout rects stay unpulsed; the pulse is applied only to the screen rects handed to Emit.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_reservation.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fade.h"

namespace lh {

namespace {

// The "OnDuty" highlight: the widget breathes between its size and this much larger.
constexpr float kPulseGrowth = 0.08f;        // fraction of the size
constexpr double kPulsePeriodSeconds = 0.9;  // one grow-and-shrink

// A uniform scale about a point, composed down the hierarchy: p' = a * p + b.
struct Affine {
    float a = 1;
    Vec2 b{0};
    Vec2 Apply(Vec2 p) const { return a * p + b; }
    UiRect Apply(const UiRect& r) const { return {Apply(r.position), r.size * a}; }
};

// The raised cosine gives 1 at the start of a period, 1.08 at its middle (0.45 s) and 1 again at
// the end, so the fmod wrap causes no jump. The exact 1 returned without the flag lets Visit skip
// the scaling.
float PulseFactor(const GameObject& o, double seconds) {
    const auto* anim = o.GetComponent<Animator>();
    if (!anim || !anim->enabled() || !anim->GetBool("OnDuty")) return 1.0f;
    const double phase = std::fmod(seconds, kPulsePeriodSeconds) / kPulsePeriodSeconds;
    return 1.0f +
           kPulseGrowth * static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
}

struct Builder {
    const Canvas& canvas;
    double seconds;
    std::vector<UiDrawCmd>& out;

    // An inactive object drops its whole subtree. One without a RectTransform draws nothing
    // itself, even with an Image, but passes its parent's layout rect on to its children.
    void Visit(const GameObject& o, const UiRect& parentLayout, Affine xf, float fade = 1.0f) {
        if (!o.activeSelf()) return;
        if (const auto* f = o.GetComponent<UiFade>(); f && f->enabled())
            fade *= std::clamp(f->alpha, 0.0f, 1.0f);
        UiRect layout = parentLayout;
        if (const auto* rt = o.GetComponent<RectTransform>()) {
            layout = rt->RectIn(parentLayout);
            const float k = PulseFactor(o, seconds);
            if (k != 1.0f) {
                // Scale about the widget's pivot across and its middle up and down, after the
                // ancestors' transform: a left-anchored text row grows to the right and its
                // start stays put under the eye; a centred widget breathes about its centre.
                const UiRect r = canvas.ToScreen(layout);
                const Vec2 c = r.position + r.size * Vec2(rt->pivot.x, 0.5f);
                // The offset is chosen so that c maps to itself: with c.x = 100 and k = 1.08, b.x
                // is -8 and 108 - 8 = 100.
                const Affine pulse{k, c * (1 - k)};
                xf = {pulse.a * xf.a, pulse.a * xf.b + pulse.b};
            }
            Emit(o, xf.Apply(canvas.ToScreen(layout)), xf.a, fade);
        }
        for (const GameObject* ch : o.children()) Visit(*ch, layout, xf, fade);
    }

    void Emit(const GameObject& o, const UiRect& screen, float extraScale, float fade) {
        // Corner radius and font size are still in layout units and need both factors; the rect
        // arrives with them already applied.
        const float s = canvas.scale() * extraScale;
        if (const auto* img = o.GetComponent<Image>(); img && img->enabled()) {
            UiDrawCmd cmd;
            cmd.rect = screen;
            cmd.colour = img->color;
            if (const auto* b = o.GetComponent<Button>(); b && b->enabled())
                cmd.colour *= b->tint();
            cmd.colour.a *= fade;
            cmd.cornerRadius = img->cornerRadius * s;
            cmd.texture = img->texture();
            // The command points at the Image's own string, as a text command does at its Text, so
            // the list must be used before those components change or go away.
            if (!img->picture().empty()) cmd.picture = &img->picture();
            out.push_back(cmd);
        }
        if (const auto* t = o.GetComponent<Text>(); t && t->enabled() && !t->text().empty()) {
            UiDrawCmd cmd;
            cmd.kind = UiDrawCmd::Kind::Text;
            cmd.rect = screen;
            cmd.colour = t->color();
            cmd.colour.a *= fade;
            cmd.text = t;
            cmd.fontPx = t->fontSize * s;
            cmd.wrapPx = t->wrap ? screen.size.x : 0;
            out.push_back(cmd);
        }
    }
};

}  // namespace

void Canvas::SetScreenSize(int widthPx, int heightPx) {
    // The last good size is kept, because a zero size would make scale() 0 and layoutSize and
    // safeRect divide by it.
    if (widthPx <= 0 || heightPx <= 0) {
        Log::Line("Canvas " + gameObject().name() + ": ignoring screen size " +
                  std::to_string(widthPx) + "x" + std::to_string(heightPx));
        return;
    }
    screen_ = {static_cast<float>(widthPx), static_cast<float>(heightPx)};
}

float Canvas::scale() const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1.0f;
    // The smaller ratio fits the whole reference: a 2400x1080 screen gives min(1.875, 1.5) = 1.5,
    // and the layout becomes 1600x720.
    return std::min(screen_.x / referenceSize.x, screen_.y / referenceSize.y);
}

Vec2 Canvas::layoutSize() const { return screen_ / scale(); }

UiRect Canvas::safeRect() const {
    const float s = scale();
    // Insets are in pixels, so they are divided by the scale before the margin, already in layout
    // units, is added.
    Vec2 topLeft = Vec2(insets_.x, insets_.y) / s + Vec2(safeMargin);
    Vec2 bottomRight = Vec2(insets_.z, insets_.w) / s + Vec2(safeMargin);
    if (avoidsReservedSpace) {
        float top = keptTop, bottom = keptBottom;
        if (const auto* r = gameObject().world().GetSystem<ScreenReservation>()) {
            top = std::max(top, r->top);
            bottom = std::max(bottom, r->bottom);
        }
        topLeft.y += top;
        bottomRight.y += bottom;
    }
    // Borders wider than the screen give an empty rect, not a negative size.
    return {topLeft, glm::max(layoutSize() - topLeft - bottomRight, Vec2(0))};
}

void Canvas::BuildDrawList(double seconds, std::vector<UiDrawCmd>& out) const {
    if (!isActiveAndEnabled()) return;
    Builder b{*this, seconds, out};
    const UiRect safe = safeRect();
    for (const GameObject* ch : gameObject().children()) b.Visit(*ch, safe, Affine{});
}

}  // namespace lh
