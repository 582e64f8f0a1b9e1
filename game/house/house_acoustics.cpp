#include "game/house/house_acoustics.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <string_view>

#include "engine/render/visibility_cells.h"

namespace lh {

namespace {

// Each room's reverb, from the standard EFX room presets, scaled to these rooms' sizes.
// The kitchen: tiles and glass, a bright ringing tail.
constexpr Reverb kKitchen{0.17f,  1.0f,  0.32f,  0.25f,  1.49f, 0.54f, 0.65f,
                          0.007f, 3.27f, 0.011f, 0.994f, 0.0f,  true};
// The hall: bare boards and the front door, a medium tail.
constexpr Reverb kHall{0.36f,  1.0f,  0.32f,  0.71f,  1.2f, 0.59f, 0.25f,
                       0.007f, 1.66f, 0.011f, 0.994f, 0.0f, true};
// The living room: sofa and curtains soak it up.
constexpr Reverb kLivingRoom{0.98f,  1.0f,  0.32f,  0.001f, 0.5f, 0.1f, 0.21f,
                             0.003f, 0.28f, 0.004f, 0.994f, 0.0f, true};
// The changing room: small and furnished.
constexpr Reverb kChangingRoom{0.43f,  1.0f,  0.32f,  0.59f,  0.4f, 0.83f, 0.15f,
                               0.002f, 1.06f, 0.003f, 0.994f, 0.0f, true};
// The stair hall and landing: tall, hard walls, the longest tail in the house.
constexpr Reverb kStairwell{1.0f,   1.0f,  0.32f, 0.76f,  1.9f, 0.79f, 0.25f,
                            0.013f, 1.58f, 0.02f, 0.994f, 0.0f, true};
// The nursery: carpet, curtains and soft toys, nearly dry.
constexpr Reverb kNursery{0.43f,  1.0f,  0.32f, 0.01f,  0.3f, 0.1f, 0.12f,
                          0.002f, 0.15f, 0.03f, 0.994f, 0.0f, true};

// Openings shorter than this are windows and fanlights: glass, which keeps sound out about as
// well as a shut door does. Doorways are taller, metres.
constexpr float kGlassBelowHeight = 1.5f;

// A sound this close to a room it is not in is heard from there too (a door's latch belongs
// to both rooms of its doorway, open or shut), metres.
constexpr float kWallReach = 0.2f;

const Reverb* ReverbNamed(std::string_view room) {
    if (room == "Kitchen") return &kKitchen;
    if (room == "Hall") return &kHall;
    if (room == "LivingRoom") return &kLivingRoom;
    if (room == "ChangingRoom") return &kChangingRoom;
    if (room == "Stairwell") return &kStairwell;
    if (room == "Nursery") return &kNursery;
    return nullptr;
}

}  // namespace

void HouseAcoustics::Awake() {
    RoomAcoustics::Awake();
    reverbOfCell_.clear();
    if (const VisibilityCells* c = cells.get())
        for (int i = 0; i < c->cellCount(); ++i)
            reverbOfCell_.push_back(
                i == VisibilityCells::kOutsideCell ? nullptr : ReverbNamed(c->cellName(i)));
}

int HouseAcoustics::RoomAt(Vec3 p) const {
    const VisibilityCells* c = cells.get();
    if (!c) return -1;
    const int cell = c->CellAt(p);
    return cell == VisibilityCells::kOutsideCell ? -1 : cell;
}

const Reverb* HouseAcoustics::RoomReverb(int room) const {
    if (room < 0 || room >= static_cast<int>(reverbOfCell_.size())) return nullptr;
    return reverbOfCell_[static_cast<size_t>(room)];
}

int HouseAcoustics::ClosedDoorsBetween(Vec3 a, Vec3 b) const {
    const VisibilityCells* c = cells.get();
    if (!c) return 0;
    const int to = c->CellAt(b);
    int fewest = std::numeric_limits<int>::max();
    for (int from : CellsAround(*c, a)) fewest = std::min(fewest, DoorsFrom(*c, from, to));
    return fewest;
}

std::vector<int> HouseAcoustics::CellsAround(const VisibilityCells& c, Vec3 p) {
    const int cell = c.CellAt(p);
    std::vector<int> near;
    if (cell != VisibilityCells::kOutsideCell) near.push_back(cell);
    for (Vec3 step : {Vec3(kWallReach, 0, 0), Vec3(-kWallReach, 0, 0), Vec3(0, 0, kWallReach),
                      Vec3(0, 0, -kWallReach)}) {
        const int n = c.CellAt(p + step);
        if (n != VisibilityCells::kOutsideCell &&
            std::find(near.begin(), near.end(), n) == near.end())
            near.push_back(n);
    }
    if (near.empty()) near.push_back(cell);  // outside the house
    return near;
}

int HouseAcoustics::DoorsFrom(const VisibilityCells& cv, int from, int to) {
    const VisibilityCells* c = &cv;
    if (from == to) return 0;
    // Fewest shut doors (or panes of glass) on any way from one cell to the other: a
    // breadth-first search where an open doorway costs nothing and a shut one costs a door.
    // Sound is not followed out of one window and in at another: the outside is a dead end.
    constexpr int kUnreached = std::numeric_limits<int>::max();
    std::vector<int> doors(static_cast<size_t>(c->cellCount()), kUnreached);
    std::deque<int> queue{from};
    doors[static_cast<size_t>(from)] = 0;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        if (cell == VisibilityCells::kOutsideCell && cell != from) continue;
        for (int p = 0; p < c->portalCount(); ++p) {
            const int pa = c->portalCellA(p), pb = c->portalCellB(p);
            if (pa != cell && pb != cell) continue;
            const int next = pa == cell ? pb : pa;
            const VisibilityCells::Box& box = c->portalBox(p);
            const bool closed = c->PortalShut(p) || box.max.y - box.min.y < kGlassBelowHeight;
            const int cost = doors[static_cast<size_t>(cell)] + (closed ? 1 : 0);
            if (cost >= doors[static_cast<size_t>(next)]) continue;
            doors[static_cast<size_t>(next)] = cost;
            if (closed)
                queue.push_back(next);
            else
                queue.push_front(next);
        }
    }
    const int found = doors[static_cast<size_t>(to)];
    return found == kUnreached ? 0 : found;
}

}  // namespace lh
