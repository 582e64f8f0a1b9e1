/*
 * Turns played sounds into one timed line of text. Awake registers a play listener; OnSoundPlayed
 * looks the id up in kLines and, with captions switched on, passes the text and a duration to
 * Show. There is a single line and a single countdown, remaining_, which Show restarts and Update
 * runs down until it hides the band. Both call Place, because the line's size, height and colour
 * depend on whether the instructions card is showing. BuildCaptions creates the objects and
 * connects their handles.
 */
#include "game/screens/captions.h"

#include <algorithm>
#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/ui_palette.h"
#include "game/settings/game_settings.h"
#include "game/sounds/sound_ids.h"

namespace lh {

namespace {

// Bottom centre, between the stick and the action buttons; reference units (1280x720). The
// font reads on a phone held at arm's length.
constexpr float kCaptionBottom = 36.0f;
constexpr Vec2 kCaptionSize{720, 54};
constexpr float kCaptionFont = 29.0f;
constexpr Vec4 kCaptionBand{0.02f, 0.01f, 0.05f, 0.80f};
constexpr Vec4 kCaptionInk = ui_palette::kCream;
// Over the instructions card: opaque, so none of the card's text shows through.
constexpr Vec4 kCaptionOverCard{0.07f, 0.04f, 0.12f, 1};
constexpr float kCaptionOverCardRadius = 20.0f;

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kLines{{
    {sounds::kBabyIsCrying, "[The baby is crying]"},
    {sounds::kBabyCallMommy, "[The baby calls for you: \"Mama!\"]"},
    {sounds::kBabyLaughing, "[The baby giggles in the dark]"},
    {sounds::kSuperNatural, "[An eerie hum fills the house]"},
    {sounds::kHorrorAlerted, "[A shrill, frightening sting]"},
    {sounds::kScarySurprise, "[A sudden scream]"},
    {sounds::kLaserBeam, "[The wand shimmers: the baby is healed]"},
}};

}  // namespace

// Ids must match exactly. The returned view points at a literal in kLines, so it stays valid after
// the call.
std::string_view Captions::CaptionFor(std::string_view soundId) {
    for (const auto& [id, text] : kLines)
        if (id == soundId) return text;
    return {};
}

void Captions::Awake() {
    // The listener holds a handle and not a bare pointer, so a call that arrives once the
    // component is gone does nothing.
    listener_ = Audio::AddPlayListener([self = HandleTo(this)](std::string_view id) {
        if (Captions* c = self.get()) c->OnSoundPlayed(id);
    });
}

Captions::~Captions() {
    // listener_ is still 0 when Awake never ran, and then there is nothing to remove.
    if (listener_) Audio::RemovePlayListener(listener_);
}

void Captions::OnSoundPlayed(std::string_view id) {
    const std::string_view text = CaptionFor(id);
    if (text.empty() || !GameSettings::Get(GameSettings::PREF_CAPTIONS)) return;
    // A 1.2 second clip keeps its caption for the minimum of 2.5 seconds, a 6 second clip for 6.
    // An id that the bank does not find also gets the minimum.
    const Clip* clip = Audio::bank().Find(id);
    Show(std::string(text),
         std::max(kMinCaptionSeconds, clip ? static_cast<float>(clip->seconds()) : 0.0f));
}

// Does not look at the captions setting: OnSoundPlayed checks it first, and other callers have to
// do the same.
void Captions::Show(const std::string& text, float seconds) {
    if (Text* t = line.get()) t->SetText(text);
    if (GameObject* b = band.get()) b->SetActive(true);
    remaining_ = seconds;
    Place();
    Trace::Emit("caption", {{"text", text}});
}

bool Captions::showing() const {
    const GameObject* b = band.get();
    // Reads the band's own flag, so a line still counts as showing, and its time still runs, while
    // a parent is hidden.
    return b && b->activeSelf();
}

void Captions::Place() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // While the instructions card shows, the line covers the whole card for its few seconds,
    // on a band as solid as the card: lifted above it, it would cover the context label under
    // the dot once a banner has raised both, and on half of the card both texts were a jumble.
    const GameObject* card = avoid.get();
    const auto* cardRect =
        card && card->activeInHierarchy() ? card->GetComponent<RectTransform>() : nullptr;
    rect->size = cardRect ? Vec2(std::max(kCaptionSize.x, cardRect->size.x), cardRect->size.y)
                          : kCaptionSize;
    // The rect hangs from the bottom edge and negative y goes up. With avoidHeight 200 and a card
    // 140 high, the offset is -60, which puts the caption's lower edge on the card's lower edge.
    rect->offset.y = -(cardRect ? avoidHeight - cardRect->size.y : kCaptionBottom);
    if (GameObject* b = band.get())
        if (auto* img = b->GetComponent<Image>()) {
            img->color = cardRect ? kCaptionOverCard : kCaptionBand;
            img->cornerRadius = cardRect ? kCaptionOverCardRadius : kCaptionSize.y / 2;
        }
}

void Captions::Update() {
    if (!showing()) return;
    // Comes before the pause check, so the line still moves when the card appears or goes away
    // during a pause.
    Place();
    if (Audio::paused()) return;
    // Unscaled time, so slowed or stopped game time does not hold the caption on screen.
    remaining_ -= Time::unscaledDeltaTime();
    if (remaining_ > 0) return;
    if (GameObject* b = band.get()) b->SetActive(false);
}

TextBand BuildTextBand(GameObject& box, const char* bandName, const char* textName, Vec4 colour,
                       Vec4 ink, float fontSize) {
    GameObject& band = CreateStretchedUiObject(box, bandName);
    // The box needs its RectTransform and final height before this call, as the rounding is worked
    // out once here: a height of 54 gives a radius of 27 and fully round ends.
    const float height = box.GetComponent<RectTransform>()->size.y;
    band.AddComponentWith<Image>([&](Image& img) {
        img.color = colour;
        img.cornerRadius = height / 2;
    });
    GameObject& text = CreateStretchedUiObject(band, textName);
    Text& t = text.AddComponentWith<Text>([&](Text& w) {
        w.SetColor(ink);
        w.fontSize = fontSize;
        w.alignment = TextAlign::Center;
        w.bold = true;
        w.wrap = false;
    });
    band.SetActive(false);
    return {band, t};
}

Captions& BuildCaptions(GameObject& canvas, Handle<GameObject> avoid, float avoidTop) {
    GameObject& root = CreateUiObject(canvas, "Captions", {0.5f, 1}, {0.5f, 1},
                                      {0, -kCaptionBottom}, kCaptionSize);
    TextBand b =
        BuildTextBand(root, "CaptionBand", "CaptionText", kCaptionBand, kCaptionInk, kCaptionFont);
    // The component sits on the root, whose rect Place changes; the stretched band follows it.
    // Only the band is switched off, so the root and its Captions stay active.
    return root.AddComponentWith<Captions>([&](Captions& c) {
        c.band = b.band.handle();
        c.line = HandleOf(&b.line);
        c.avoid = avoid;
        c.avoidHeight = avoidTop;
    });
}

}  // namespace lh
