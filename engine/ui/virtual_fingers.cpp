/*
 * Plays scripted drags by sending the router a down at once, then a move per Step and an up at the
 * end.
 */
#include "engine/ui/virtual_fingers.h"

#include <algorithm>

#include "engine/input/virtual_input.h"
#include "engine/ui/touch_router.h"

namespace lh {

void VirtualFingers::Drag(Vec2 from, Vec2 to, double seconds) {
    Input::NoteUse(InputSource::Touch);
    const Finger f{nextPointer_++, from, to, std::max(0.0, seconds), 0.0, true};
    fingers_.push_back(f);
    router_.PointerDown(f.pointer, ToScreen(from));
}

void VirtualFingers::Step(double frameSeconds) {
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = *it;
        // The first Step only clears the flag, so the press frame has no movement.
        if (f.fresh) {
            f.fresh = false;
            ++it;
            continue;
        }
        f.elapsed += frameSeconds;
        // Clamped so the last move lands exactly on the end point; a zero duration gets there in
        // one step.
        const double k = f.seconds > 0 ? std::min(1.0, f.elapsed / f.seconds) : 1.0;
        const Vec2 at = ToScreen(f.from + (f.to - f.from) * static_cast<float>(k));
        router_.PointerMove(f.pointer, at);
        if (k < 1.0) {
            ++it;
            continue;
        }
        router_.PointerUp(f.pointer, at);
        it = fingers_.erase(it);
    }
}

}  // namespace lh
