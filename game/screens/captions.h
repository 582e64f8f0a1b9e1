#pragma once
// Captions of the sounds that carry the story (the baby crying, calling, laughing, the
// supernatural hum, the horror alert, the scary surprise, the healing): a line at the bottom
// centre of a level's screen while the sound plays, at least kMinCaptionSeconds, counted in
// real time and standing still while all sound is paused. The newest sound's line replaces
// the one showing. "Settings.Captions" 0 turns them off. Each line shown is traced as
// {"ev":"caption","text":...}.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace lh {

class Captions : public Component {
public:
    static constexpr float kMinCaptionSeconds = 2.5f;

    Handle<GameObject> band;  // the caption's backdrop, shown while a line shows
    Handle<Text> line;
    // A card at the bottom centre the caption must not cover (the instructions): while it
    // shows, the caption sits just above it instead of at the bottom edge.
    Handle<GameObject> avoid;
    float avoidHeight = 0;  // the card's top above the bottom edge, layout units

    // The line for a sound id; empty for sounds without a caption.
    static std::string_view CaptionFor(std::string_view soundId);

    void Awake() override;
    void Update() override;
    ~Captions() override;

    // Shows `text` for `seconds` (tests and the sound listener).
    void Show(const std::string& text, float seconds);
    bool showing() const;

private:
    void OnSoundPlayed(std::string_view id);
    void Place();
    int listener_ = 0;
    float remaining_ = 0;
};

// Builds the caption band under `canvas` (hidden until a line shows) with its Captions; it
// moves above `avoid` while that shows (`avoidTop`: the card's top above the bottom edge).
Captions& BuildCaptions(GameObject& canvas, Handle<GameObject> avoid = {}, float avoidTop = 0);

// A rounded band filling `box` with one centred bold line on it, hidden until shown: the look
// of a caption, also used by other one-line notices.
struct TextBand {
    GameObject& band;
    Text& line;
};
TextBand BuildTextBand(GameObject& box, const char* bandName, const char* textName, Vec4 colour,
                       Vec4 ink, float fontSize);

}  // namespace lh
