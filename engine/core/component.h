#pragma once
// The component contract. A component is a behaviour attached to one GameObject; derive and
// override the hooks you need. The engine calls them on the main thread, one at a time.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace lh {

class GameObject;
class Collider;
struct Collision;

class Component {
public:
    virtual ~Component() = default;

    // Awake runs once, when the object is created (for a scene: while it loads, after every
    // object of the scene has been built and its scene settings filled in). Build the component
    // itself here; other objects may not be awake yet.
    virtual void Awake() {}

    // Start runs once, when the scene has started and every object of it exists, before the
    // first Update (an object created later: before its first Update). Resolve references to
    // other objects here, not in Awake. It waits while the object is inactive.
    virtual void Start() {}

    // Update runs every frame while the object is active in the hierarchy and the component is
    // enabled. Only components that override it are called.
    virtual void Update() {}

    // FixedUpdate runs every physics step (0.02 s of game time), before the step.
    virtual void FixedUpdate() {}

    // Physics callbacks arrive after the step, when changing the world (layers, parenting,
    // destroying) is safe. A trigger entry is reported once per entry; staying and leaving are
    // not reported.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*contact*/) {}

    // OnDestroy runs when the object is removed at the end of the frame, before its memory goes.
    virtual void OnDestroy() {}

    // Adds fields of this component to its object's record in a trace dump.
    virtual void DumpTo(nlohmann::json& /*objectRecord*/) const {}

    GameObject& gameObject() const { return *ownerObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // The class name (without namespace), as a dump shows it.
    const std::string& typeName() const { return typeName_; }

    // Starts a routine that belongs to this component's object: it runs at once up to its first
    // wait, then resumes on later frames, and ends with the object.
    void StartCoroutine(Routine routine);
    // Calls `fn` after `seconds` of game time; ends with the object.
    void Invoke(std::function<void()> fn, float seconds);

    template <class T>
    T* GetComponent() const;
    template <class T>
    Handle<T> HandleTo(T* self) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* ownerObject_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace lh
