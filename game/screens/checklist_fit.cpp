#include "game/screens/checklist_fit.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_stack.h"
#include "game/story/checklist.h"

namespace lh {

namespace {

struct Row {
    Text* text;
    RectTransform* rect;
    Image* bullet;  // lines only
    bool isLine;
};

}  // namespace

void ChecklistFit::Fit() {
    auto* stack = GetComponent<VerticalStack>();
    if (!stack) return;
    // Every shown row of the panel in display order: the groups (and the extra task), each
    // followed by its lines.
    std::vector<Row> rows;
    for (GameObject* group : gameObject().children()) {
        Text* title = group->GetComponent<Text>();
        if (!group->activeSelf() || !title || (heading.get() == title)) continue;
        rows.push_back({title, group->GetComponent<RectTransform>(), nullptr, false});
        for (GameObject* line : group->children()) {
            Text* t = line->GetComponent<Text>();
            if (!line->activeSelf() || !t) continue;
            GameObject* dot = line->FindChild("Bullet");
            rows.push_back({t, line->GetComponent<RectTransform>(),
                            dot ? dot->GetComponent<Image>() : nullptr, true});
        }
    }
    // Ticked rows are short; everything is drawn to start with.
    for (const Row& r : rows) {
        if (!r.rect) continue;
        const bool ticked = Checklist::StateOf(*r.text) == "ticked";
        r.rect->size.y = ticked ? doneRow : (r.isLine ? lineRow : groupRow);
        r.text->fontSize = ticked ? doneFont : (r.isLine ? lineFont : groupFont);
        r.text->SetEnabled(true);
        if (r.bullet) r.bullet->SetEnabled(true);
    }
    folded_ = 0;
    const Canvas* c = canvas.get();
    const float cap = (c ? c->layoutSize().y : 720.0f) * maxScreenShare;
    // Fold the oldest ticked rows while the panel is too tall.
    for (const Row& r : rows) {
        if (stack->StackedHeight() <= cap) break;
        if (!r.rect || Checklist::StateOf(*r.text) != "ticked") continue;
        r.rect->size.y = 0;
        r.text->SetEnabled(false);
        if (r.bullet) r.bullet->SetEnabled(false);
        ++folded_;
    }
    if (Text* h = heading.get()) {
        const std::string want = folded_ > 0
                                     ? headingText + " \u00b7 " + std::to_string(folded_) + " done"
                                     : headingText;
        if (h->text() != want) h->SetText(want);
    }
    stack->Layout();
}

}  // namespace lh
