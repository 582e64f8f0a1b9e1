/*
 * Keeps a list of local boxes and builds one Bullet compound shape from them. SetBoxes and AddBox
 * keep the name list as long as the box list and then call ShapeChanged, so a box's index also
 * finds its name.
 */
#include "engine/physics/static_boxes.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_convert.h"

namespace lh {

namespace {
// The compound owns its child boxes, which Bullet's compound does not.
class OwningCompound : public btCompoundShape {
public:
    OwningCompound() : btCompoundShape(true) {}
    std::vector<std::unique_ptr<btBoxShape>> children;
};
}  // namespace

void StaticBoxes::SetBoxes(std::vector<Box> boxes) {
    boxes_ = std::move(boxes);
    names_.assign(boxes_.size(), std::string());
    ShapeChanged();
}

void StaticBoxes::AddBox(const Box& box, std::string name) {
    boxes_.push_back(box);
    names_.push_back(std::move(name));
    ShapeChanged();
}

const std::string& StaticBoxes::BoxName(int index) const {
    static const std::string kNone;
    return index >= 0 && static_cast<size_t>(index) < names_.size() ? names_[index] : kNone;
}

std::unique_ptr<btCollisionShape> StaticBoxes::BuildShape(const Vec3& scale) const {
    auto compound = std::make_unique<OwningCompound>();
    for (const Box& b : boxes_) {
        auto box = BoxCollider::BuildBox(b.size, scale);
        compound->addChildShape(ToBt(b.center * scale, QuatFromEuler(b.eulerAngles)), box.get());
        // Moving the unique_ptr leaves the box at the same address, so the raw pointer just given
        // to the compound stays good.
        compound->children.push_back(std::move(box));
    }
    return compound;
}

}  // namespace lh
