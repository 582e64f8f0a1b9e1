#pragma once
// How a scene's rooms sound: which room a point is in, each room's reverb, and how many closed
// doors stand between two points. A scene that knows its rooms puts a subclass on an object;
// Audio hears through it while it lives (the newest one wins).
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace lh {

// A room's reverb, in the terms of the EFX standard reverb (times in seconds, gains linear).
struct Reverb {
    float density = 1.0f;
    float diffusion = 1.0f;
    float gain = 0.32f;
    float gainHF = 0.89f;
    float decayTime = 1.49f;
    float decayHFRatio = 0.83f;
    float reflectionsGain = 0.05f;
    float reflectionsDelay = 0.007f;
    float lateReverbGain = 1.26f;
    float lateReverbDelay = 0.011f;
    float airAbsorptionGainHF = 0.994f;
    float roomRolloffFactor = 0.0f;
    bool decayHFLimit = true;
};

class RoomAcoustics : public Component {
public:
    // What one closed door between a sound and the listener leaves of it: overall, and of the
    // highs (a door is a low-pass).
    float doorGain = 0.35f;
    float doorGainHF = 0.12f;

    // The room holding `p`, or -1 outside every room (no reverb).
    virtual int RoomAt(Vec3 p) const = 0;
    // The reverb of `room`; nullptr for a dry room.
    virtual const Reverb* RoomReverb(int room) const = 0;
    // The fewest closed doors a sound must pass from `a` to `b` (0 in one room or through
    // open doorways).
    virtual int ClosedDoorsBetween(Vec3 a, Vec3 b) const = 0;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lh
