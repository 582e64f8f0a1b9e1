#pragma once
// The milk bottle: picked up onto its hold point, dropped to fall free at its first contact.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

class Rigidbody;

class MilkBottleHandler : public Component {
public:
    bool isPicked = false;
    int afterPickUpLayer = kCarriedLayer;
    int interactLayer = kInteractLayer;
    Rigidbody* physicsBody = nullptr;  // looked up at each pick-up; null before the first
    Vec3 holdLocalPosition{0, 0, 0.202f};
    Vec3 holdLocalEuler{-75, 0, 0};

    void PickTheBottle(GameObject& parent);
    void DropTheBottle();
    void OnCollisionEnter(const Collision& contact) override;

private:
};

}  // namespace lh
