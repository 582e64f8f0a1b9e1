/*
 * Backs two QA commands, each split into a check that looks only at the argument text and an apply
 * step that needs a running scene. A check returns an error message, or nullopt to accept. The
 * apply steps index their arguments without testing them, so they rely on the matching check
 * having passed. A missing player or object is logged and the command dropped, with no trace
 * record.
 */
#include "game/player/player_qa.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/qa_commands.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/player/player_controller.h"
#include "game/player/player_dump_system.h"

namespace lh {

namespace {

using Args = std::vector<std::string>;

std::optional<std::string> CheckTeleport(const Args& args) {
    if (args.size() != 4)
        return "teleport needs 4 numbers (X Y Z YAW), got " + std::to_string(args.size()) +
               " arguments";
    // ApplyTeleport dereferences the parsed values directly, so each one must parse here: "1 2 x
    // 90" is refused with x named in the message.
    for (const std::string& a : args)
        if (!ParseFloat(a)) return "teleport: \"" + a + "\" is not a number";
    return std::nullopt;
}

// Checks the count alone; whether the object exists is settled in ApplyAim, against the scene
// running then.
std::optional<std::string> CheckAim(const Args& args) {
    if (args.size() != 1)
        return "aim needs one object name, got " + std::to_string(args.size()) + " arguments";
    return std::nullopt;
}

PlayerController* LivePlayer(const char* command) {
    PlayerController* player = PlayerController::instance.get();
    if (!player) Log::Line(std::string(command) + ": no player in the running scene, ignored");
    return player;
}

void ApplyTeleport(const Args& args) {
    PlayerController* player = LivePlayer("teleport");
    if (!player) return;
    const Vec3 pos{*ParseFloat(args[0]), *ParseFloat(args[1]), *ParseFloat(args[2])};
    const float yaw = *ParseFloat(args[3]);
    player->TeleportTo(pos, yaw);
    // Traced values are rounded like a dump's, so records compare as written.
    Trace::Emit("teleport", {{"pos", DumpRound(pos)}, {"yaw", DumpRound(yaw)}});
}

void ApplyAim(const Args& args) {
    const std::string& name = args[0];
    GameObject* target = World::current().Find(name);
    if (!target) {
        Log::Line("aim: no object named \"" + name + "\" in the running scene, ignored");
        return;
    }
    // The object is looked up first, so when both are missing only the object's line is logged.
    PlayerController* player = LivePlayer("aim");
    if (!player) return;
    // The centre of its collider when it has one: an object's origin may sit at a hinge or foot.
    Vec3 centre = target->position();
    if (const Collider* c = target->GetComponent<Collider>())
        centre = Vec3(target->localToWorld() * Vec4(c->center(), 1));
    player->AimAt(centre);
    // Yaw and pitch are read back after AimAt, so the trace holds the pose that resulted.
    Trace::Emit("aim", {{"object", name},
                        {"target", DumpRound(centre)},
                        {"yaw", DumpRound(player->gameObject().eulerAngles().y)},
                        {"pitch", DumpRound(player->viewPitch())}});
}

}  // namespace

void RegisterPlayerQaCommands() {
    QaCommands::Register("teleport", {CheckTeleport, ApplyTeleport, "teleport X Y Z YAW"});
    QaCommands::Register("aim", {CheckAim, ApplyAim, "aim OBJECT"});
}

}  // namespace lh
