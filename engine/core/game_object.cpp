/*
 * Keeps a tree of objects that store local poses; world poses are worked out by walking up the
 * parents at each call. World setters convert into the parent's frame and go through the local
 * setters, which call Touch. Touch stamps the object from one counter shared by all objects, so a
 * cache can compare versions instead of poses. Attach takes ownership of a component, then
 * registers it with the world.
 */
#include "engine/core/game_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace lh {

namespace {
unsigned long gPoseCounter = 1;
}

std::string ShortTypeName(const std::type_info& info) {
    int status = 0;
    // On success this returns malloc'd memory, released by the free below; on failure the mangled
    // name is used.
    char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : info.name();
    std::free(raw);
    // "lh::DoorHandler" becomes "DoorHandler"; a name with no "::" stays whole.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Line("object \"" + name_ + "\": layer " + std::to_string(layer) +
                  " is outside 0-31; keeping layer " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) { active_ = active; }

void GameObject::Touch() { ownVersion_ = ++gPoseCounter; }

unsigned long GameObject::globalPoseVersion() { return gPoseCounter; }

unsigned long GameObject::poseVersion() const {
    unsigned long v = 0;
    // Taking the largest stamp on the way up makes a parent's move show in its children: own 5
    // under a parent at 9 gives 9.
    for (const GameObject* o = this; o; o = o->parent_) v = std::max(v, o->ownVersion_);
    return v;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Starting at parent itself also refuses an object as its own parent; a cycle would make the
    // upward walks endless.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Line("object \"" + name_ + "\": cannot be parented under its own descendant");
            return;
        }
    }
    // Read before the links change, since both depend on the old parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) SetPositionAndRotation(wp, wr);
    // Needed when the local pose is kept: no setter runs then, yet the world pose may change.
    Touch();
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (GameObject* c : children_) {
        if (c->name_ == name) return c;
        if (GameObject* d = c->FindChild(name)) return d;
    }
    return nullptr;
}

void GameObject::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}

void GameObject::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}

void GameObject::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

Mat4 GameObject::localToWorld() const {
    // Applied right to left: scale, then rotation, then translation.
    Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->localToWorld() * Vec4(localPosition_, 1));
}

Quat GameObject::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void GameObject::SetPosition(const Vec3& p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // With an unrotated, unscaled parent at x = 2, world x = 5 is stored as local x = 3.
    SetLocalPosition(Vec3(glm::inverse(parent_->localToWorld()) * Vec4(p, 1)));
}

void GameObject::SetRotation(const Quat& q) {
    if (!parent_) {
        SetLocalRotation(q);
        return;
    }
    SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void GameObject::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void GameObject::Attach(std::unique_ptr<Component> c, const std::type_info& type, bool updates,
                        bool fixedUpdates) {
    // Taken before the move below, which leaves c empty.
    Component* raw = c.get();
    raw->typeName_ = ShortTypeName(type);
    components_.push_back(std::move(c));
    world_->RegisterComponent(raw, updates, fixedUpdates);
}

}  // namespace lh
