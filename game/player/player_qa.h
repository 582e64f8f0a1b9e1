#pragma once
// QA input script commands that move and aim the player:
//   teleport X Y Z YAW   puts the body at (X, Y, Z) facing YAW degrees; the view keeps its pitch
//   aim OBJECT           turns body and view to look at the centre of the object named OBJECT
// Arguments are checked when the script is read; each applied command is traced ("teleport",
// "aim").

namespace lh {

void RegisterPlayerQaCommands();

}  // namespace lh
