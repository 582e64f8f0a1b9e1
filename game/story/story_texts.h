#pragma once
// Checklist lines more than one level's story uses. Task lines say where: the player finds the
// room from the line and the object by its glow.

namespace lh::story_texts {

inline constexpr const char* kBottleLine = "Pick up the bottle on the kitchen island";
inline constexpr const char* kDeskLine = "Lay the baby on the changing room's desk";
inline constexpr const char* kDiaperLine = "Take a diaper from the changing room shelf";
inline constexpr const char* kChangeLine = "Change the baby's diaper";
inline constexpr const char* kCotLine = "Put the baby in the cot, upstairs";
inline constexpr const char* kNurseryLightLine = "Switch off the light by the nursery door";
inline constexpr const char* kNurseryDoorLine = "Close the nursery door behind you";
inline constexpr const char* kSofaLine = "Watch TV on the living room sofa";

// Hints the level says in the caption band.
// A door the step locks was closed from inside the room it shuts.
inline constexpr const char* kStepOutsideLine = "Step out first, then close the door";
// Level one: the player reaches the nursery and the baby is not in its cot.
inline constexpr const char* kEmptyCotLine = "The cot is empty! Where is the baby?";

}  // namespace lh::story_texts
