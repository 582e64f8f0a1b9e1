#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace lh {

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::StartCoroutine(Routine routine) {
    object_->world().StartRoutine(*object_, std::move(routine));
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    object_->world().InvokeLater(*object_, std::move(fn), seconds);
}

}  // namespace lh
