#pragma once
// Milestone reports: every object that completes an action tells the running level's script
// through these, following one routing rule. Levels 1 and 2 look their script up on the player
// controller's levelManager at the moment of the report; level 3 goes through the script's
// static instance; any other level sends nothing. A report whose script cannot be found is
// dropped: senders never learn whether it counted.

namespace lh {

namespace Milestones {

// The usual route of a report (group, action).
void Send(int group, int action);
// The sofa's route: in level 3 it too looks the script up on levelManager.
void SendViaLevelManager(int group, int action);

// The running level number (0 without a live player controller). The running script itself:
// LevelScript::Running().
int LevelNumber();

}  // namespace Milestones
}  // namespace lh
