#pragma once
// The physics layers the game puts its objects on. The interaction ray stops at the solids of
// every layer but what the player carries and the player's own body; of what it meets, only
// objects on kInteractLayer can be used.
namespace lh {

inline constexpr int kOutOfReachLayer = 0;  // the default layer: furniture waiting, hidden things
inline constexpr int kCarriedLayer = 2;     // what the player carries: no ray, no body contact
inline constexpr int kPlayerLayer = 3;      // the player body
inline constexpr int kInteractLayer = 8;    // aimable objects
inline constexpr int kLastLayer = 31;       // layers run 0..kLastLayer

// The bit of one layer in a layer mask.
constexpr int LayerMask(int layer) { return 1 << layer; }

// The layers whose solids stop the interaction ray (walls, floors, furniture, doors).
inline constexpr int kRayBlockingLayers = ~(LayerMask(kCarriedLayer) | LayerMask(kPlayerLayer));

}  // namespace lh
