#pragma once
// Builds the baby: a torso that carries the controller, the animator, the box the interaction
// ray hits and the root body, with head and limbs as child objects, each with a collider, a
// rigid body and a joint to the part it hangs from. Scenes and tests make their baby here.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

struct BabyBuildSettings {
    std::string name = "Baby";
    Vec3 position{0.0f};  // where the baby sits (the bottom of its torso), world space
    float yawDegrees = 0.0f;
    int layer = kInteractLayer;            // aimable where it starts
    int afterPickUpLayer = kCarriedLayer;  // out of the interaction ray's reach while carried
    int interactLayer = kInteractLayer;    // aimable again after a drop
    std::string startingStateName = "SitOnTable";
    bool callsForMommy = true;  // calls out now and then while the level runs
    GameObject* parent = nullptr;
};

// The names of the baby's state booleans, in the order ActivateAState clears them.
inline constexpr const char* kBabyStateNames[] = {"SitOnTable",  "SleepOnBed", "LayOnChangeDesk",
                                                  "SitOnGround", "watchingTV", "AngryOnTable",
                                                  "BabyIsSCAARY"};

// Creates the baby's objects and components (BabyController included) and returns its root.
GameObject& BuildBaby(World& world, const BabyBuildSettings& settings = {});

}  // namespace lh
