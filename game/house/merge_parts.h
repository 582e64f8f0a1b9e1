#pragma once
// Bakes the plain mesh parts that hang directly under a moving object (child objects carrying
// nothing but a MeshRenderer) into one mesh on the object itself, so a door or a bottle is one
// draw instead of several. Parts whose look differs from the first part's in more than colour
// (a glowing tip, an unlit screen) stay as they are. The part objects are kept, their renderers
// switched off, so names and dumps do not change.
namespace lh {
class GameObject;
// Returns how many parts were merged (0 or 1 part leaves the object as it was).
int MergeMeshParts(GameObject& root);
}  // namespace lh
