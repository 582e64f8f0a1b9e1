#pragma once
// Care you can see: each care task gives a short moment besides its ticked line. Feeding tips a
// bottle to the baby's mouth for a moment; feeding, the fresh diaper, laying the baby on the
// changing desk and in the cot each say a line in the caption band (with "Settings.Captions"
// on); in the cot the baby lies tucked under a blanket. Sitting down on the sofa says that the
// player watches for a while (the view rests on the TV until the watch is over). It watches the
// baby's effects and state booleans and the player's seat, and changes none of them.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lh {

class Animator;
class BabyController;
class Captions;
class GameObject;
class ParticleEffect;

class CareMoments : public Component {
public:
    static constexpr float kBottleSeconds = 1.6f;  // game time the bottle stays at the mouth
    static constexpr float kLineSeconds = 2.5f;

    Handle<BabyController> baby;
    Handle<ParticleEffect> eating, diaperChange;
    Handle<Captions> captions;
    Handle<GameObject> bottle;   // at the baby's mouth, hidden until a feed
    Handle<GameObject> blanket;  // over the lying baby, shown while it sleeps in the cot

    void Start() override;
    void Update() override;

    static constexpr const char* kFeedLine = "Glug, glug... the baby drinks its milk.";
    static constexpr const char* kDiaperLine = "A fresh diaper. All clean!";
    static constexpr const char* kDeskLine = "On the changing desk. Now a clean diaper.";
    static constexpr const char* kCotLine = "Tucked in. Sleep tight, little one.";
    static constexpr const char* kSofaLine = "A few quiet moments in front of the TV...";
    static constexpr float kSofaSeconds = 5.0f;  // the shortest watch

private:
    void Say(const std::string& line, float seconds = kLineSeconds);

    int eatings_ = 0, changes_ = 0;
    bool onDesk_ = false, inCot_ = false, seated_ = false;
    float bottleLeft_ = 0;
};

// Adds the bottle, the blanket and CareMoments to a baby built with its visuals.
CareMoments& AddCareMoments(GameObject& baby, Captions* captions);

}  // namespace lh
