#include "engine/ui/back_router.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <tuple>

#include "engine/core/trace.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/canvas.h"

namespace lh {

namespace {

struct Best {
    BackHandler* handler = nullptr;
    std::tuple<int, int, long> key{INT_MIN, INT_MIN, -1};  // priority, canvas order, draw index
};

// Walks one tree in draw order (parents before children, siblings in order), skipping what is
// hidden, and keeps the topmost open handler seen so far.
void Visit(const GameObject& o, int canvasOrder, long& index, Best& best) {
    if (!o.activeSelf() || o.isDestroyPending()) return;
    if (const auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->enabled())
        canvasOrder = canvas->sortOrder;
    ++index;
    if (auto* h = o.GetComponent<BackHandler>(); h && h->enabled() && h->onBack) {
        const std::tuple<int, int, long> key{h->priority, canvasOrder, index};
        if (key > best.key) best = {h, key};
    }
    for (const GameObject* child : o.children()) Visit(*child, canvasOrder, index, best);
}

}  // namespace

BackHandler* BackRouter::Topmost(const World& world) {
    Best best;
    long index = 0;
    for (const auto& o : world.objects())
        if (!o->parent()) Visit(*o, 0, index, best);
    return best.handler;
}

bool BackRouter::Deliver(World& world) {
    BackHandler* h = Topmost(world);
    if (!h) return false;
    Trace::Emit("ui", {{"op", "back"}, {"name", h->gameObject().name()}});
    // The handler may hide its own panel or load a scene: copy the action first.
    const auto onBack = h->onBack;
    onBack();
    return true;
}

void BackRouter::OnFrameBegin(World& world) {
    if (Input::GetButtonDown(kBackButton)) Deliver(world);
}

}  // namespace lh
