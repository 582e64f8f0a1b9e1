#pragma once
// How the house's rooms sound, read from its visibility cells: each room's reverb (the tiled
// kitchen and the stairwell ring, the carpeted nursery is dry) and the doors that stand shut
// between two places.
#include <vector>

#include "engine/audio/room_acoustics.h"
#include "engine/core/handle.h"

namespace lh {

class VisibilityCells;

class HouseAcoustics : public RoomAcoustics {
public:
    Handle<VisibilityCells> cells;

    // Gives each cell its room's reverb, by the cell's name.
    void Awake() override;

    int RoomAt(Vec3 p) const override;
    const Reverb* RoomReverb(int room) const override;
    int ClosedDoorsBetween(Vec3 a, Vec3 b) const override;

private:
    // The cell holding `p` and the rooms right next to it (a point in a wall or a doorway).
    static std::vector<int> CellsAround(const VisibilityCells& cells, Vec3 p);
    // The fewest shut doors from cell `from` to cell `to`.
    static int DoorsFrom(const VisibilityCells& cells, int from, int to);

    std::vector<const Reverb*> reverbOfCell_;
};

}  // namespace lh
