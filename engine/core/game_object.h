#pragma once
// A scene object: name, tag, physics layer, active flag, a transform with a parent and ordered
// children, and the components it owns. UI widgets are GameObjects too.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace lh {

class World;

// Demangled class name without namespaces, e.g. "DoorHandler".
std::string ShortTypeName(const std::type_info& info);

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    // Physics layer 0-31; other values are rejected with a log line and the layer kept.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Handle<GameObject> handle() { return Handle<GameObject>(this, life_); }
    const std::shared_ptr<LifeToken>& life() const { return life_; }
    bool isDestroyPending() const { return destroyPending_; }

    // --- transform ---
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t childCount() const { return children_.size(); }
    // Re-parents; keeps the world pose when `keepWorldPose` (the default), else the local one.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    // Depth-first search of the descendants by name.
    GameObject* FindChild(const std::string& name) const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(QuatFromEuler(e)); }
    void SetLocalScale(const Vec3& s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& e) { SetRotation(QuatFromEuler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    // The object's local-to-world matrix (with scale).
    Mat4 localToWorld() const;
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    // Bumped on every change of this object's or an ancestor's pose (physics and render caches).
    unsigned long poseVersion() const;
    // The newest pose version handed out to any object: unchanged means no object moved.
    static unsigned long globalPoseVersion();

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds a component and lets `init` fill its scene settings before Awake runs.
    template <class T, class Init>
    T& AddComponentWith(Init&& init);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    void Attach(std::unique_ptr<Component> c, const std::type_info& type, bool updates,
                bool fixedUpdates);
    void Touch();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    unsigned long ownVersion_ = 1;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    return AddComponentWith<T>([](T&) {}, std::forward<Args>(args)...);
}

template <class T, class Init>
T& GameObject::AddComponentWith(Init&& init) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>();
    T& ref = *c;
    ref.Component::ownerObject_ = this;
    init(ref);
    // Only components that override Update / FixedUpdate are called each frame.
    constexpr bool updates = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
    constexpr bool fixed =
        !std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>;
    Attach(std::move(c), typeid(T), updates, fixed);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* ch : children_)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* ch : children_) {
        auto sub = ch->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return ownerObject_->GetComponent<T>();
}

template <class T>
Handle<T> Component::HandleTo(T* self) const {
    return Handle<T>(self, ownerObject_->life());
}

// A handle to a component: alive as long as its object.
template <class T>
Handle<T> HandleOf(T* component) {
    if (!component) return {};
    return Handle<T>(component, component->gameObject().life());
}

}  // namespace lh
