#pragma once
// Many boxes as one collider: the walls, floors and stairs of the house in a single compound.
// Meant for fixed geometry; it follows its transform like any static collider. A ray hit names
// the box in RaycastHit::boxIndex, and a box may carry a name of its own (a wall, a floor).
#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace lh {

class StaticBoxes : public Collider {
public:
    struct Box {
        Vec3 center{0};       // in the object's local space, metres
        Vec3 size{1};         // full edge lengths, metres
        Vec3 eulerAngles{0};  // local rotation, degrees
    };
    const std::vector<Box>& boxes() const { return boxes_; }
    void SetBoxes(std::vector<Box> boxes);
    // `name` says what the box is, for a tester ("KitchenHallWall"); it may be empty.
    void AddBox(const Box& box, std::string name = {});
    // The name of box `index` (a RaycastHit::boxIndex), or empty when it has none or there is
    // no such box.
    const std::string& BoxName(int index) const;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

private:
    std::vector<Box> boxes_;
    std::vector<std::string> names_;  // one per box
};

}  // namespace lh
