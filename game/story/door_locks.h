#pragma once
// Locking and unlocking the level's doors; a door the scene left unset is skipped.
#include "engine/core/handle.h"
#include "game/household/door_handler.h"

namespace lh {

inline void SetLocked(const Handle<DoorHandler>& door, bool locked) {
    if (DoorHandler* d = door.get()) d->isLocked = locked;
}

}  // namespace lh
