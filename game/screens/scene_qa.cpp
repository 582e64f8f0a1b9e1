/*
 * Registers script commands that act on the running scene, each as a check, an action and a usage
 * line. A check looks at the arguments alone and returns an error text, or nothing when they pass.
 * Whether a named object exists is left to the action, which looks it up in the current world, and
 * logs and skips when it is missing. The actions index and convert their arguments without testing
 * them again, so they may run only on arguments their own check has accepted.
 */
#include "game/screens/scene_qa.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_emitter.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/qa_commands.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/baby/baby_controller.h"

namespace lh {

namespace {

using Args = std::vector<std::string>;

std::optional<std::string> CheckPlace(const Args& args) {
    // The object name counts too: 4 arguments are a name and a position, 7 add a rotation.
    if (args.size() != 4 && args.size() != 7)
        return "place needs OBJECT X Y Z [PITCH YAW ROLL], got " + std::to_string(args.size()) +
               " arguments";
    // Starts at 1 because argument 0 is the name.
    for (size_t i = 1; i < args.size(); ++i)
        if (!ParseFloat(args[i])) return "place: \"" + args[i] + "\" is not a number";
    return std::nullopt;
}

void ApplyPlace(const Args& args) {
    GameObject* o = World::current().Find(args[0]);
    if (!o) {
        Log::Line("place: no object named \"" + args[0] + "\" in the running scene, ignored");
        return;
    }
    const Vec3 pos{*ParseFloat(args[1]), *ParseFloat(args[2]), *ParseFloat(args[3])};
    // With 4 arguments the object keeps the rotation it has, read as Euler angles and turned back
    // into a quaternion below.
    const Vec3 euler = args.size() == 7
                           ? Vec3(*ParseFloat(args[4]), *ParseFloat(args[5]), *ParseFloat(args[6]))
                           : o->eulerAngles();
    o->SetPositionAndRotation(pos, QuatFromEuler(euler));
    Trace::Emit("place",
                {{"object", args[0]}, {"pos", DumpRound(pos)}, {"euler", DumpRound(euler)}});
}

std::optional<std::string> CheckBabyState(const Args& args) {
    // Counts the arguments only; the state name goes to the baby as typed.
    if (args.size() != 1)
        return "babystate needs one state name, got " + std::to_string(args.size()) + " arguments";
    return std::nullopt;
}

void ApplyBabyState(const Args& args) {
    BabyController* baby = World::current().FindComponent<BabyController>();
    if (!baby) {
        Log::Line("babystate: no baby in the running scene, ignored");
        return;
    }
    baby->ActivateAState(args[0]);
    // Switched on after the state is set; a baby without a state machine just skips this.
    if (baby->animationStateMachine) baby->animationStateMachine->SetEnabled(true);
}

std::optional<std::string> CheckActive(const Args& args) {
    // Only the exact texts 0 and 1 pass, which lets ApplyActive read whatever is not 1 as hide.
    if (args.size() != 2 || (args[1] != "0" && args[1] != "1")) return "active needs OBJECT 0|1";
    return std::nullopt;
}

void ApplyActive(const Args& args) {
    GameObject* o = World::current().Find(args[0]);
    if (!o) {
        Log::Line("active: no object named \"" + args[0] + "\" in the running scene, ignored");
        return;
    }
    o->SetActive(args[1] == "1");
}

std::optional<std::string> CheckClick(const Args& args) {
    if (args.size() != 1)
        return "click needs one button object name, got " + std::to_string(args.size()) +
               " arguments";
    return std::nullopt;
}

void ApplyClick(const Args& args) {
    GameObject* o = World::current().Find(args[0]);
    // A missing object and an object without a Button end in the same message.
    Button* button = o ? o->GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Line("click: no button named \"" + args[0] + "\" in the running scene, ignored");
        return;
    }
    // activeInHierarchy also covers a button whose own flag is on but whose parent is hidden.
    if (!o->activeInHierarchy() || !button->interactable) {
        Log::Line("click: \"" + args[0] + "\" is hidden or not interactable, ignored");
        return;
    }
    button->Click();
}

std::optional<std::string> CheckSound(const Args& args) {
    if (args.size() != 1 && args.size() != 2)
        return "sound needs ID [OBJECT], got " + std::to_string(args.size()) + " arguments";
    return std::nullopt;
}

// Plays a clip of the bank from an object (with no place when none is named), as the game
// would: to hear a sound in a place, or to load the mixer in a benchmark.
void ApplySound(const Args& args) {
    if (args.size() == 1) {
        Audio::Play(args[0]);
        return;
    }
    GameObject* o = World::current().Find(args[1]);
    if (!o) {
        Log::Line("sound: no object named \"" + args[1] + "\" in the running scene, ignored");
        return;
    }
    PlayFromObject(args[0], *o);
}

}  // namespace

void RegisterSceneQaCommands() {
    QaCommands::Register("sound", {CheckSound, ApplySound, "sound ID [OBJECT]"});
    QaCommands::Register("click", {CheckClick, ApplyClick, "click BUTTON"});
    QaCommands::Register("active", {CheckActive, ApplyActive, "active OBJECT 0|1"});
    QaCommands::Register("place", {CheckPlace, ApplyPlace, "place OBJECT X Y Z [PITCH YAW ROLL]"});
    QaCommands::Register("babystate", {CheckBabyState, ApplyBabyState, "babystate NAME"});
}

}  // namespace lh
