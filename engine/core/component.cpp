/*
 * Passes routines and delayed calls to the world together with the owning object. ownerObject_ is
 * null until AddComponentWith sets it, so a constructor cannot use these.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace lh {

bool Component::isActiveAndEnabled() const { return enabled_ && ownerObject_->activeInHierarchy(); }

void Component::StartCoroutine(Routine routine) {
    ownerObject_->world().StartRoutine(*ownerObject_, std::move(routine));
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    ownerObject_->world().InvokeLater(*ownerObject_, std::move(fn), seconds);
}

}  // namespace lh
