#pragma once
// Taps on-screen buttons the way a finger does: a pointer goes down on the button's middle
// and up on the next frame, through the run's touch router (the one real and scripted fingers
// use), so only a button that is shown, on top and interactable gets the click.
#include <string>

#include "engine/ui/touch_router.h"

namespace lh {
class GameObject;
}  // namespace lh

namespace lh::autoplay {

class PanelTapper {
public:
    explicit PanelTapper(TouchRouter& router) : router_(router) {}
    // Call once before each frame: lifts a finger put down the frame before.
    void BeforeFrame();
    // Puts a finger down on the button; false when it is not on screen (hidden, no canvas) or
    // a finger is already down.
    bool Tap(GameObject& button);
    bool busy() const { return fingerDown_; }

private:
    TouchRouter& router_;
    bool fingerDown_ = false;
    Vec2 at_{0};
    // Far from the ids SDL gives real fingers and the mouse.
    static constexpr int kFinger = 0x7b07;
};

}  // namespace lh::autoplay
