#pragma once
// The walkable points of the house for the autoplay bot, built from the house's own plan
// (game/house/house_layout.h): a grid of standing points in each room, kept only where the
// physics finds bare floor under a whole body (so furniture moved in the scenes is walked
// round), points through each doorway and opening, and one point per tread of the stairs.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace lh::autoplay {

struct NavNode {
    Vec3 pos{0};       // a floor point, world metres
    int room = -1;     // index into the plan's rooms; -1 for doorways and stairs
    std::string door;  // doorway nodes of a door: the door object's name
    std::vector<std::pair<int, float>> edges;  // neighbour, metres
};

class NavGraph {
public:
    // Builds the graph of the running scene (its house and furniture must exist).
    void Build();
    bool empty() const { return nodes_.empty(); }
    const std::vector<NavNode>& nodes() const { return nodes_; }

    // The node nearest to a floor point on the same storey, or -1.
    int Nearest(const Vec3& feet) const;
    // Path costs from `start` over nodes that `passable` allows (all when empty); `previous`
    // gets each node's predecessor (-1 for none). Unreached nodes cost infinity.
    std::vector<float> CostsFrom(int start, const std::function<bool(int)>& passable,
                                 std::vector<int>& previous) const;
    static std::vector<int> PathTo(int goal, const std::vector<int>& previous);

private:
    int Add(const Vec3& pos, int room, std::string door = {});
    void Link(int a, int b);
    std::vector<NavNode> nodes_;
};

}  // namespace lh::autoplay
