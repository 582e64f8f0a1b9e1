/*
 * Polls the settings store's count of saving problems and puts a new one on a text band for a few
 * seconds. Update compares the count with the last one it showed, writes the reason, then counts
 * the time down and hides the band. Only the band is switched off, so the component on the box
 * around it goes on polling. BuildSaveNotice wires the band and its text and keeps the notice in
 * the static instance handle.
 */
#include "game/screens/save_notice.h"

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/captions.h"
#include "game/screens/ui_palette.h"

namespace lh {

namespace {

// Over the game's screens and cards, under the full-screen test ads.
constexpr int kCanvasOrder = 950;
// Top centre, reference units (1280x720), clear of the checklist and the pause button.
constexpr float kTop = 4.0f;
constexpr Vec2 kSize{600, 46};
constexpr float kFont = 24.0f;
constexpr Vec4 kBand{0.30f, 0.05f, 0.06f, 0.90f};
constexpr Vec4 kInk = ui_palette::kCream;

}  // namespace

Handle<SaveNotice> SaveNotice::instance;

std::string SaveNotice::TextFor(const std::string& reason) {
    return "Progress can't be saved: " + reason;
}

bool SaveNotice::showing() const {
    const GameObject* b = band.get();
    return b && b->activeSelf();
}

void SaveNotice::Update() {
    const int problems = Settings::savingProblemCount();
    const auto reason = Settings::savingProblem();
    // A risen count with no reason at hand is not recorded, so it still shows if a reason turns up
    // later. A jump from 1 to 3 gives one notice, and a new problem while the band is up replaces
    // the text and restarts the 6 seconds.
    if (problems > shownProblems_ && reason) {
        shownProblems_ = problems;
        const std::string text = TextFor(*reason);
        if (Text* t = line.get()) t->SetText(text);
        if (GameObject* b = band.get()) b->SetActive(true);
        remaining_ = kShowSeconds;
        Trace::Emit("notice", {{"text", text}});
    }
    if (!showing()) return;
    remaining_ -= Time::unscaledDeltaTime();
    if (remaining_ <= 0)
        if (GameObject* b = band.get()) b->SetActive(false);
}

SaveNotice& BuildSaveNotice(World& world) {
    if (SaveNotice* existing = SaveNotice::instance.get()) return *existing;
    GameObject& root = world.CreateObject("SaveNoticeCanvas");
    world.DontDestroyOnLoad(root);
    root.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = kCanvasOrder; });
    GameObject& box =
        CreateUiObject(root, "SaveNotice", {0.5f, 0}, {0.5f, 0}, {0, kTop}, kSize);
    TextBand b = BuildTextBand(box, "SaveNoticeBand", "SaveNoticeText", kBand, kInk, kFont);
    SaveNotice& notice = box.AddComponentWith<SaveNotice>([&](SaveNotice& n) {
        n.band = b.band.handle();
        n.line = HandleOf(&b.line);
    });
    SaveNotice::instance = HandleOf(&notice);
    return notice;
}

}  // namespace lh
