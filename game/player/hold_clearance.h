#pragma once
// Keeps what hangs from a hold point under the view out of walls: each frame it looks along the
// lines from the eye to the carried load's parts (the centres of its colliders, their radius and
// a margin beyond; not loose parts that swing on their own) and, where a wall, a door or furniture stands in the way, draws the hold point back
// along a path from its place in front, in toward the chest, to a tucked place below the view,
// as far as it takes for every line to be clear. Nothing carried, it rests at its place.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/layers.h"

namespace lh {

class Collider;

class HoldClearance : public Component {
public:
    Vec3 restPosition{0};    // in the view's space: where the load is carried in the open
    // Halfway along the path: drawn in toward the chest, still in view. Unset (the default): the
    // path runs straight from rest to tucked.
    std::optional<Vec3> drawnInPosition;
    Vec3 tuckedPosition{0};  // drawn back to here, below the view, when nothing else is clear
    int blockingLayers = kRayBlockingLayers;  // what the load must not enter
    int loadLayer = kCarriedLayer;            // the parts on this layer are what is carried
    float probeMargin = 0.04f;                // metres past each part's reach that stay clear
    // How fast the hold point moves along its path, path lengths per second: drawn back at
    // once (a player walking into a wall never sees the load inside it), out again gently.
    float tuckPerSecond = 14.0f;
    float returnPerSecond = 2.5f;

    void Start() override;
    void Update() override;

    // Along the path: 0 at rest, 1 tucked.
    float tuck() const { return tuck_; }
    // The place `t` of the way along the path.
    Vec3 PathAt(float t) const;

private:
    // Whether every line from the eye to the load's parts is clear with the hold point `t` of
    // the way along its path.
    bool ClearAt(const GameObject& view, float t) const;
    // A part of the load in the hold point's space, this frame: a sphere, a capsule along its
    // Y axis or a box.
    struct Part {
        Vec3 at{0};         // its centre
        glm::mat3 axes{1};  // its own axes
        Vec3 half{0};       // half its size along them (a sphere's or a capsule's radius in x)
        bool round = false, capsule = false;
        // How far it reaches from its centre along the unit direction `dir`.
        float Reach(const Vec3& dir) const;
    };
    static Part PartOf(const Collider& c, const Mat4& toHold);
    std::vector<Part> parts_;
    float tuck_ = 0;
};

}  // namespace lh
