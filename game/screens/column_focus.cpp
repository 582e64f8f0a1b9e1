/*
 * Each Update first checks whether the column may act, then turns an axis push into one step
 * through Move and a Jump press into a Click on the focused button. Show comes last, so the halos
 * match the focus just chosen. lastFrame_ tells a continuing frame from a fresh opening.
 */
#include "game/screens/column_focus.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/back_router.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace lh {

namespace {
constexpr float kPushed = 0.5f;  // axis deflection that counts as a step
constexpr Vec4 kHaloLit{1.0f, 0.80f, 0.50f, 0.55f};
constexpr Vec4 kHaloOff{1, 1, 1, 0};

bool FocusShown() {
    const InputSource last = Input::lastUsed();
    return last == InputSource::Keyboard || last == InputSource::Gamepad;
}
}  // namespace

void ColumnFocus::Start() {
    focus_ = 0;
    Show(false);
}

void ColumnFocus::Move(int step) {
    const long n = static_cast<long>(entries.size());
    long at = static_cast<long>(focus_);
    for (long tried = 0; tried < n; ++tried) {
        // Adding n before the second % keeps the index in range going up: with n = 3, at = 0 and
        // step = -1, it gives 2. If no button is active, n single steps end where they began.
        at = ((at + step) % n + n) % n;
        const Button* b = entries[static_cast<size_t>(at)].button.get();
        if (b && b->gameObject().activeInHierarchy()) break;
    }
    focus_ = static_cast<size_t>(at);
}

void ColumnFocus::Show(bool visible) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (Image* h = entries[i].halo.get())
            h->color = visible && i == focus_ ? kHaloLit : kHaloOff;
}

void ColumnFocus::Update() {
    const BackHandler* mine = owner.get();
    if (entries.empty() || (mine && BackRouter::Topmost(gameObject().world()) != mine)) {
        // -2 + 1 matches no frame count, so the next active frame resets the focus.
        lastFrame_ = -2;
        Show(false);
        return;
    }
    // Shown again after being hidden: the focus starts at the top.
    const long frame = static_cast<long>(gameObject().world().frameCount());
    if (frame != lastFrame_ + 1) {
        focus_ = 0;
        skipPress_ = true;
    }
    lastFrame_ = frame;
    // Up (+1 on "Vertical") goes back up the column; right and down go on along it.
    const float v = Input::GetAxis("Vertical"), h = Input::GetAxis("Horizontal");
    if (std::abs(v) < kPushed && std::abs(h) < kPushed) {
        // Both axes must fall below kPushed before another step, so holding a direction moves only
        // once.
        held_ = false;
    } else if (!held_) {
        held_ = true;
        Move(std::abs(v) >= kPushed ? (v > 0 ? -1 : 1) : (h > 0 ? 1 : -1));
    }
    if (Input::GetButtonDown("Jump") && !skipPress_) {
        if (Button* b = entries[focus_].button.get(); b && b->gameObject().activeInHierarchy())
            b->Click();
    }
    skipPress_ = false;
    Show(FocusShown());
}

}  // namespace lh
