#pragma once
// Whoever sits on a seat and wants to know when it sits down and gets up (the player's
// controller stops walking, the interaction hides its Stand Up button). The seat finds these
// on the body it seats and its children, so the household never needs to know the player.
namespace lh {

class SeatOccupant {
public:
    virtual ~SeatOccupant() = default;
    virtual void OnSeated(bool seated) = 0;
};

}  // namespace lh
