/*
 * Keeps what the trigger and contact callbacks pass in, then runs an optional hook, so a test can
 * read the record later or act during delivery.
 */
#pragma once
// Records the physics callbacks one object receives.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace lh::test {

class ContactRecorder : public Component {
public:
    // Plain pointers, not owners: they dangle once the collider is destroyed.
    std::vector<Collider*> triggers;
    std::vector<Collision> contacts;
    std::function<void(Collider&)> onTrigger;
    std::function<void(const Collision&)> onContact;
    void OnTriggerEnter(Collider& other) override {
        // Recorded before the hook runs, so the entry counts whatever the hook does.
        triggers.push_back(&other);
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(const Collision& c) override {
        contacts.push_back(c);
        if (onContact) onContact(c);
    }
};

}  // namespace lh::test
