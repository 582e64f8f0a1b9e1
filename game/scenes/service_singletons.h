#pragma once
// The service singletons the first scene carries: the ads facade with its remote switch, the
// review prompt and the more-games catalogue. Each survives scene changes; a copy in a later
// scene destroys its own object.
namespace lh {
class World;
void AddServiceSingletons(World& world);
}  // namespace lh
