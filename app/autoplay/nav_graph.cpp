#include "app/autoplay/nav_graph.h"

#include <cmath>
#include <limits>
#include <queue>

#include "engine/physics/physics.h"
#include "game/layers.h"
#include "game/house/house_kit.h"
#include "game/house/house_layout.h"
#include "game/scenes/player_rig.h"

namespace lh::autoplay {

using namespace house;

namespace {

constexpr float kCellMetres = 0.25f;
// A standing point keeps this far from the room's wall lines: half a wall and the body.
constexpr float kWallClearance = HouseKit::kWall / 2 + player_rig::kCapsuleRadius + 0.04f;
// The floor must be bare this far round a standing point (the body's radius and a margin).
constexpr float kBodyClearance = player_rig::kCapsuleRadius + 0.04f;
// Probes start under the lowest ceiling and must find the floor within this height.
constexpr float kProbeStart = 2.0f;
constexpr float kFloorTolerance = 0.06f;
// Doorway points lie this far in front of the wall on each side.
constexpr float kDoorwayApproach = 0.55f;
constexpr float kLinkRadius = 0.45f;  // joins doorway and stair ends to the room grid
// What a floor probe may meet: everything but the player's body and what it carries.
constexpr int kProbeMask = ~(LayerMask(kCarriedLayer) | LayerMask(kPlayerLayer));

struct Room {
    float x0, x1, z0, z1, floor;
};

// The rooms of the plan, ground floor then upstairs.
const Room kRooms[] = {
    {kMidX, kEastX, kSouthZ, kKitchenNorthZ, 0},                 // kitchen
    {kMidX, kEastX, kKitchenNorthZ, kHallNorthZ, 0},             // hall
    {kWingX, kMidX, kSouthZ, kWingNorthZ, 0},                    // living room
    {kWestX, kWingX, kSouthZ, kChangingNorthZ, 0},               // changing room
    {kWestX, kWingX, kChangingNorthZ, kWingNorthZ, 0},           // stair hall
    {kWestX, kWingX, kSouthZ, kNurseryNorthZ, kUpperFloor},      // nursery
    {kWestX, kWingX, kNurseryNorthZ, kWingNorthZ, kUpperFloor},  // landing and the strip
};

struct Opening {
    const char* door;  // the door object, or null for an open doorway
    bool alongX;       // the wall runs along X
    float line;        // the wall's line
    float from, to;    // the opening along the wall
    float floor;
};

const Opening kOpenings[] = {
    {"KitchenDoor", true, kKitchenNorthZ, kKitchenDoorX0, kKitchenDoorX0 + kDoorWidth, 0},
    {nullptr, false, kMidX, kHallOpeningZ0, kHallOpeningZ1, 0},
    {"ChangingRoomDoor", false, kWingX, kChangingDoorZ0, kChangingDoorZ0 + kDoorWidth, 0},
    {nullptr, false, kWingX, kStairHallOpeningZ0, kStairHallOpeningZ1, 0},
    {"BedroomDoor", true, kNurseryNorthZ, kNurseryDoorX0, kNurseryDoorX0 + kDoorWidth, kUpperFloor},
};

bool BareFloorAt(float x, float z, float floor) {
    RaycastHit hit;
    if (!Physics::Raycast({x, floor + kProbeStart, z}, {0, -1, 0}, kProbeStart + 0.3f, kProbeMask,
                          &hit))
        return false;
    return std::abs(hit.point.y - floor) <= kFloorTolerance;
}

bool Standable(float x, float z, float floor) {
    if (!BareFloorAt(x, z, floor)) return false;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * glm::quarter_pi<float>();
        if (!BareFloorAt(x + kBodyClearance * std::cos(a), z + kBodyClearance * std::sin(a), floor))
            return false;
    }
    return true;
}

float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

int NavGraph::Add(const Vec3& pos, int room, std::string door) {
    nodes_.push_back({pos, room, std::move(door), {}});
    return static_cast<int>(nodes_.size()) - 1;
}

void NavGraph::Link(int a, int b) {
    const float d = glm::length(nodes_[a].pos - nodes_[b].pos);
    nodes_[a].edges.push_back({b, d});
    nodes_[b].edges.push_back({a, d});
}

void NavGraph::Build() {
    nodes_.clear();
    // The room grids; neighbours (also diagonal, when both sides are free) are linked.
    for (int r = 0; r < static_cast<int>(std::size(kRooms)); ++r) {
        const Room& room = kRooms[r];
        const int i0 = static_cast<int>(std::ceil((room.x0 + kWallClearance) / kCellMetres));
        const int i1 = static_cast<int>(std::floor((room.x1 - kWallClearance) / kCellMetres));
        const int k0 = static_cast<int>(std::ceil((room.z0 + kWallClearance) / kCellMetres));
        const int k1 = static_cast<int>(std::floor((room.z1 - kWallClearance) / kCellMetres));
        if (i1 < i0 || k1 < k0) continue;
        const int w = i1 - i0 + 1, h = k1 - k0 + 1;
        std::vector<int> grid(static_cast<size_t>(w * h), -1);
        for (int i = i0; i <= i1; ++i)
            for (int k = k0; k <= k1; ++k) {
                const float x = static_cast<float>(i) * kCellMetres,
                            z = static_cast<float>(k) * kCellMetres;
                if (Standable(x, z, room.floor))
                    grid[(i - i0) * h + (k - k0)] = Add({x, room.floor, z}, r);
            }
        auto at = [&](int i, int k) {
            return i < 0 || k < 0 || i >= w || k >= h ? -1 : grid[i * h + k];
        };
        for (int i = 0; i < w; ++i)
            for (int k = 0; k < h; ++k) {
                const int n = at(i, k);
                if (n < 0) continue;
                if (int e = at(i + 1, k); e >= 0) Link(n, e);
                if (int e = at(i, k + 1); e >= 0) Link(n, e);
                if (at(i + 1, k) >= 0 && at(i, k + 1) >= 0)
                    if (int e = at(i + 1, k + 1); e >= 0) Link(n, e);
                if (at(i - 1, k) >= 0 && at(i, k + 1) >= 0)
                    if (int e = at(i - 1, k + 1); e >= 0) Link(n, e);
            }
    }
    const int roomNodes = static_cast<int>(nodes_.size());
    // Joins an end point to the nearby grid points of its storey.
    auto linkToGrid = [&](int n) {
        for (int c = 0; c < roomNodes; ++c)
            if (std::abs(nodes_[c].pos.y - nodes_[n].pos.y) < 0.1f &&
                Flat(nodes_[c].pos, nodes_[n].pos) <= kLinkRadius)
                Link(n, c);
    };

    // Doorways: a point in the opening and one in front of it on each side; wide openings get
    // a crossing every half metre.
    for (const Opening& o : kOpenings) {
        const float span = o.to - o.from;
        const int crossings = o.door ? 1 : std::max(1, static_cast<int>((span - 0.6f) / 0.5f) + 1);
        for (int c = 0; c < crossings; ++c) {
            const float along = crossings == 1 ? (o.from + o.to) / 2
                                               : o.from + 0.3f +
                                                     (span - 0.6f) * static_cast<float>(c) /
                                                         static_cast<float>(crossings - 1);
            auto point = [&](float across) {
                return o.alongX ? Vec3(along, o.floor, o.line + across)
                                : Vec3(o.line + across, o.floor, along);
            };
            const std::string door = o.door ? o.door : "";
            const int mid = Add(point(0), -1, door);
            for (float side : {-1.0f, 1.0f}) {
                const int front = Add(point(side * kDoorwayApproach), -1, door);
                Link(mid, front);
                linkToGrid(front);
            }
        }
    }

    // The stairs: from the stair hall, one point per tread, up to the strip on the upper floor.
    const float x = (kStairX0 + kStairX1) / 2;
    const float bottomZ = kStairTopZ + static_cast<float>(kStairSteps) * kStairTread;
    int previous = Add({x, 0, bottomZ + 0.4f}, -1);
    linkToGrid(previous);
    for (int i = 1; i <= kStairSteps; ++i) {
        const float z =
            kStairTopZ + static_cast<float>(kStairSteps - i) * kStairTread + kStairTread / 2;
        const int n = Add({x, static_cast<float>(i) * kStairRise, z}, -1);
        Link(previous, n);
        previous = n;
    }
    // The top lands on the strip in front of the nursery; the stairwell's edge is beside it, so
    // the way on runs along the strip to beside the landing's railing.
    const float stripZ = kStairTopZ - 0.35f;
    const int top = Add({x, kUpperFloor, stripZ}, -1);
    Link(previous, top);
    const int beside = Add({kStairX1 + kWallClearance, kUpperFloor, stripZ}, -1);
    Link(top, beside);
    linkToGrid(beside);
}

int NavGraph::Nearest(const Vec3& feet) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        const Vec3& p = nodes_[i].pos;
        if (std::abs(p.y - feet.y) > 0.45f) continue;
        const float d = Flat(p, feet);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

std::vector<float> NavGraph::CostsFrom(int start, const std::function<bool(int)>& passable,
                                       std::vector<int>& previous) const {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cost(nodes_.size(), inf);
    previous.assign(nodes_.size(), -1);
    if (start < 0) return cost;
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[start] = 0;
    open.push({0, start});
    while (!open.empty()) {
        auto [c, n] = open.top();
        open.pop();
        if (c > cost[n]) continue;
        for (auto [m, d] : nodes_[n].edges) {
            if (passable && !passable(m)) continue;
            if (c + d < cost[m]) {
                cost[m] = c + d;
                previous[m] = n;
                open.push({cost[m], m});
            }
        }
    }
    return cost;
}

std::vector<int> NavGraph::PathTo(int goal, const std::vector<int>& previous) {
    std::vector<int> path;
    for (int n = goal; n >= 0; n = previous[n]) path.insert(path.begin(), n);
    return path;
}

}  // namespace lh::autoplay
