/*
 * Checks the last used input source each frame and rewrites the card's line only when that source
 * changes.
 */
#include "game/screens/controls_hint.h"

#include "engine/ui/text.h"

namespace lh {

void ControlsHint::Start() {
    seen_ = Input::lastUsed();
    // seen_ stays Touch even when the keyboard text is shown, so Update leaves that text alone
    // until another source is used.
    Show(desktop && seen_ == InputSource::Touch ? InputSource::Keyboard : seen_);
}

void ControlsHint::Update() {
    const InputSource now = Input::lastUsed();
    if (now == seen_) return;
    seen_ = now;
    Show(now);
}

void ControlsHint::Show(InputSource source) {
    Text* t = line.get();
    if (!t) return;
    switch (source) {
        case InputSource::Keyboard:
        case InputSource::Mouse: t->SetText(texts.keysAndMouse); break;
        case InputSource::Gamepad: t->SetText(texts.gamepad); break;
        case InputSource::Touch: t->SetText(texts.touch); break;
        default: break;  // the QA script and the bot leave the card as it is
    }
}

}  // namespace lh
