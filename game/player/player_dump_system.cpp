#include "game/player/player_dump_system.h"

#include <cmath>

#include "game/player/player_controller.h"

namespace lh {

double PlayerDumpSystem::Rounded(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0;
}

nlohmann::json PlayerDumpSystem::Rounded(const Vec3& v) {
    return {Rounded(v.x), Rounded(v.y), Rounded(v.z)};
}

void PlayerDumpSystem::Dump(nlohmann::json& record) {
    PlayerController* player = PlayerController::instance.get();
    if (!player) return;
    const GameObject& body = player->gameObject();
    record["player"] = {{"pos", Rounded(body.position())},
                        {"yaw", Rounded(body.eulerAngles().y)},
                        {"pitch", Rounded(player->viewPitch())},
                        {"walking", player->playerIsWalking}};
}

}  // namespace lh
