#include "game/player/player_dump_system.h"

#include <cmath>

#include "game/player/player_controller.h"

namespace lh {

namespace {
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }
}  // namespace

void PlayerDumpSystem::Dump(nlohmann::json& record) {
    PlayerController* player = PlayerController::instance.get();
    if (!player) return;
    const GameObject& body = player->gameObject();
    const Vec3 p = body.position();
    record["player"] = {{"pos", {Round3(p.x), Round3(p.y), Round3(p.z)}},
                        {"yaw", Round3(body.eulerAngles().y)},
                        {"pitch", Round3(player->viewPitch())},
                        {"walking", player->playerIsWalking}};
}

}  // namespace lh
