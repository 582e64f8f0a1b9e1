#pragma once
// QA script commands for looking at the scenes:
//   place OBJECT X Y Z [PITCH YAW ROLL]  puts an object at a world pose (Euler degrees)
//   click BUTTON                         clicks a shown, interactable button
//   active OBJECT 0|1                    shows or hides an object
//   babystate NAME                       poses the baby in a state (animator on, as furniture does)
namespace lh {
void RegisterSceneQaCommands();
}  // namespace lh
