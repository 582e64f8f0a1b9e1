#pragma once
// The house is never silent: quiet looped beds placed in their rooms (the fridge's hum, the
// hall clock, wind at the kitchen and nursery windows, the TV's murmur while it shows). The
// story's stingers duck them for a while; level three's horror changes them: the hum stops for
// good once the fridge has been moved, and while red lights burn their own bed plays and the
// others sink.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace lh {

class GameObject;

class HouseAmbience : public Component {
public:
    Handle<GameObject> fridge, clock, tv;
    std::vector<Handle<GameObject>> windows;    // where the wind is heard
    std::vector<Handle<GameObject>> redLights;  // any active: the red-light scene

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The beds' level now (1 normal; lower while ducked).
    float duckLevel() const { return duck_; }

private:
    struct Bed {
        Handle<GameObject> at;
        int ticket = 0;
        float volume = 1;
    };
    void OnSoundPlayed(std::string_view id);
    void Apply();

    Bed hum_, clockBed_, tvBed_, red_;
    std::vector<Bed> wind_;
    Vec3 fridgeHome_{0};
    bool fridgeMoved_ = false;
    float duckHold_ = 0;  // seconds the stingers' duck still holds
    float duck_ = 1;
    int listener_ = 0;
};

}  // namespace lh
