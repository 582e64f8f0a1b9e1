#pragma once
// Keeps the checklist panel within a share of the screen's height (a quarter). Ticked groups and
// lines shrink to one short row each; when that is not enough, the oldest ticked rows fold away
// (not drawn, taking no room) and the heading counts them. Only layout and drawing change:
// every widget keeps its active flag, text, colour and animator, so the checklist's states are
// the level script's alone.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace lh {

class Canvas;
class VerticalStack;

class ChecklistFit : public Component {
public:
    Handle<Canvas> canvas;  // whose screen the share is of
    Handle<Text> heading;   // "Tonight · Level N", then "... · 3 done" while rows are folded
    std::string headingText;
    float maxScreenShare = 0.25f;

    // Sizes of the rows, reference-layout units and pixels (the builder's own values).
    float groupRow = 32, groupFont = 23, lineRow = 28, lineFont = 19;
    // Ticked rows stay readable: a size step under a line, never the tiny print of a footnote.
    float doneRow = 24, doneFont = 17;

    void Update() override { Fit(); }
    // Lays the panel out again within its share.
    void Fit();

    int folded() const { return folded_; }

private:
    int folded_ = 0;
};

}  // namespace lh
