#pragma once
// Tells the player, over every screen, when the game's progress cannot be saved: a line at the
// top centre ("Progress can't be saved: the disk is full") for kShowSeconds of real time, once
// each time saving starts failing (the store keeps the changes and saves them once it can).
// Lives from the first menu to the end of the app; building it again keeps the first one.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace lh {

class World;

class SaveNotice : public Component {
public:
    static constexpr float kShowSeconds = 6.0f;
    static Handle<SaveNotice> instance;

    Handle<GameObject> band;  // the notice's backdrop, shown while it shows
    Handle<Text> line;

    // What the player reads for a reason the store gives ("the disk is full").
    static std::string TextFor(const std::string& reason);

    void Update() override;
    bool showing() const;

private:
    int shownProblems_ = 0;
    float remaining_ = 0;
};

// Builds the notice on a canvas of its own that survives scene changes (once per app).
SaveNotice& BuildSaveNotice(World& world);

}  // namespace lh
