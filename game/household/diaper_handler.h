#pragma once
// The diaper: picked up onto its hold point (in levels two and three the first attempt starts
// the level's event instead), kept at its hold pose every physics step while carried, dropped
// to fall free at its first contact.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

class Rigidbody;

class DiaperHandler : public Component {
public:
    int afterPickUpLayer = kCarriedLayer;
    int interactLayer = kInteractLayer;
    bool isPicked = false;
    Rigidbody* physicsBody = nullptr;  // looked up when the scene starts
    Vec3 holdLocalPosition{0, 0.105f, -0.195f};
    Vec3 holdLocalEuler{12.5f, 0, 0};

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& contact) override;
    // True when the diaper is now carried; false when the attempt started a level event.
    bool PickTheDiaper(GameObject& parent);
    void DropTheDiaper();

private:
};

}  // namespace lh
