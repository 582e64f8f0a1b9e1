#pragma once
// Service singletons (ads, reviews, catalogue) live from the first scene that carries them to the
// end of the app: the first copy registers itself and survives scene changes, and a copy met in
// a later scene destroys its own object (at the end of the frame).
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace lh {

template <class T>
void RegisterServiceSingleton(T& self, Handle<T>& instance) {
    if (instance) {
        Destroy(self.gameObject());
        return;
    }
    instance = HandleOf(&self);
    DontDestroyOnLoad(self.gameObject());
}

}  // namespace lh
