#pragma once
// What the player did, as the house's objects, the baby and the player report it. An object
// says only what happened to it; what that means at the running level's current step is the
// story's business (game/story reads the deeds, nothing here knows a level).
#include <string_view>

namespace lh {

class GameObject;

enum class Deed {
    PickedUpBottle,   // the milk bottle taken in hand
    FedBaby,          // the bottle given to the baby
    LaidBabyOnDesk,   // the baby put on the changing desk
    ReachedForDiaper, // a hand put out to the diaper (the story may take that moment over)
    PickedUpDiaper,   // the diaper taken in hand
    ChangedDiaper,    // the fresh diaper on the baby
    PutBabyInBed,     // the baby laid in the cot
    SwitchedLight,    // a light switch turned
    ClosedDoor,       // a door closed
    WatchedTV,        // the TV watched from the sofa for a while
    PickedUpWand,     // the magic wand taken in hand
    EnteredVolume,    // the player walked into an event volume (its index in `index`)
    AskedPause,       // the pause input (P, Start, the pause button)
};

struct DeedReport {
    Deed deed;
    GameObject* object = nullptr;  // the object the deed is about (the sender)
    int index = 0;                 // the event volume's index, for Deed::EnteredVolume
};

// The deed's name in traces and logs ("FedBaby").
std::string_view DeedName(Deed deed);

}  // namespace lh
