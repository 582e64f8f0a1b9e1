/*
 * Splits a button press over two frames: the pointer goes down at the button's on-screen centre,
 * and the next BeforeFrame lifts it at the same stored point.
 */
#include "app/autoplay/panel_tapper.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace lh::autoplay {

void PanelTapper::BeforeFrame() {
    if (fingerDown_) {
        router_.PointerUp(kFinger, at_);
        fingerDown_ = false;
    }
}

bool PanelTapper::Tap(GameObject& button) {
    if (fingerDown_ || !button.activeInHierarchy()) return false;
    const auto* rt = button.GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas) return false;
    const UiRect onScreen = canvas->ToScreen(rt->LayoutRect());
    at_ = onScreen.position + onScreen.size * 0.5f;
    // A false from the router leaves nothing for BeforeFrame to lift.
    fingerDown_ = router_.PointerDown(kFinger, at_);
    return fingerDown_;
}

}  // namespace lh::autoplay
