/*
 * Plays the game without a person: each frame it works out what the running level wants next,
 * walks there over a graph of walkable points, aims, and presses the tap button through the Bot
 * input source. BeforeFrame drives it, clearing panels first and then handing over to the menu or
 * the level. In a level, Pursue moves phase_ from plan through walk (and open_door) to aim or
 * arrived, and back to plan with the failed stand in refusedStands_. Steering leaves its result in
 * look_axes_ and Feed sends and clears it, so steering has to come before Feed. The run ends
 * through RequestQuit, with 0 after the wanted loops or 3 from Fail.
 */
#include "app/autoplay/autoplay_bot.h"

#include "game/story/level_script.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/autoplay/game_queries.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/button.h"
#include "game/scenes/player_rig.h"

namespace lh::autoplay {

namespace {

// Counted on clock_, which adds up unscaled frame time, while the level limit below is counted on
// the world's game time.
constexpr double kStallSeconds = 30.0;
constexpr double kLevelLimitSeconds = 600.0;  // game time a level may take
constexpr double kMenuPauseSeconds = 1.0;     // a look at the menu before pressing Play
constexpr double kPlayRetrySeconds = 3.0;
constexpr double kPanelTapSpacingSeconds = 0.4;
constexpr double kAfterTapSeconds = 0.8;  // what a tap does shows within this
constexpr double kAimPointSeconds = 0.6;  // settled on a point the ray does not name
constexpr int kTapsPerStand = 4;
// How old a plan must be before a moved target can replace it; a goal with no way to it waits
// twice this, 1.0 s, before the next try.
constexpr double kReplanSeconds = 0.5;
constexpr double kDoorRetrySeconds = 3.0;
// Points along the path are passed at this looser distance, while the final stand has to be met
// within kStandReach, since aiming starts from there.
constexpr float kWaypointReach = 0.3f;  // metres
constexpr float kStandReach = 0.18f;
constexpr float kDoorOpeningDistance = 1.5f;  // open a door from here, clear of its swing
constexpr float kLeafClearance = player_rig::kCapsuleRadius + 0.08f;
constexpr float kMinStandDistance = 0.4f, kMaxStandDistance = 1.45f;
// Taken off Reach() when a stand is chosen, so that stopping up to kStandReach short still tends
// to leave the target within reach.
constexpr float kReachMargin = 0.25f;
constexpr float kMovedTarget = 0.6f;   // a target that moved this far gets a new plan
constexpr float kJumpedMetres = 1.0f;  // moved by the game in one frame: plan again
constexpr float kWalkPitch = 8.0f;     // degrees down while walking
constexpr float kFullSpeedError = 20.0f, kNoSpeedError = 60.0f;  // degrees off the heading
constexpr double kStuckWindowSeconds = 1.5, kBackUpSeconds = 0.4;
constexpr float kStuckMetres = 0.12f;
// The distance to the stand must shrink by more than this to count as progress, so swaying on the
// spot does not hold off the stall check.
constexpr float kProgressMetres = 0.5f;
constexpr float kSettledDegrees = 1.5f;

constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kLastLevelScene = "Scene3";
// Tried in this order; the first one that can be tapped gets the frame.
const char* const kDismissButtons[] = {"AdCloseButton", "InstructionsOkButton", "ResumeButton"};

// Height is left out, so two points one above the other on different floors are 0 apart; callers
// that care about floors compare y themselves.
float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Degrees in 0 to 360, with 0 along +z and 90 along +x. A target 1 m towards -x gives atan2(-1, 0)
// = -90, returned as 270.
float HeadingTo(const Vec3& from, const Vec3& to) {
    float y = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    return y < 0 ? y + 360 : y;
}

// Distance of p from the segment a-b on the floor plan.
float FlatDistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    // Clamping t measures points beyond an end to that end: with a at 0, b at 1 and p at 2 on one
    // axis, t = 2 becomes 1 and the distance is 1. The 1e-6 floor avoids dividing by zero when a
    // and b coincide.
    const Vec2 ap(p.x - a.x, p.z - a.z), ab(b.x - a.x, b.z - a.z);
    const float t = std::clamp(glm::dot(ap, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(ap - ab * t);
}

bool Tappable(GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    const auto* b = o->GetComponent<Button>();
    return b && b->interactable && b->enabled();
}

std::string PeakMemory() {
    // Linux lists the peak resident memory here as VmHWM. Where the file does not exist the loop
    // never runs and the answer is "unknown".
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) {
            // The search starts at 6, the length of "VmHWM:", to skip the blanks before the
            // number.
            const auto at = line.find_first_not_of(" \t", 6);
            return at == std::string::npos ? "unknown" : line.substr(at);
        }
    return "unknown";
}

std::string FormatNumber(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Seconds since the bot was made, on the machine's clock (figures for the soak bench only).
double WallSeconds() {
    // The start is taken at the first call, which is why the constructor calls this and drops the
    // result.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Where(const Vec3& p) {
    return "(" + FormatNumber(p.x, 2) + ", " + FormatNumber(p.y, 2) + ", " + FormatNumber(p.z, 2) +
           ")";
}

}  // namespace

// A loop count of zero or less is taken as one.
AutoplayBot::AutoplayBot(World& world, TouchRouter& router, int loops)
    : world_(world), loops_(std::max(1, loops)), tapper_(router) {
    WallSeconds();
}

// Session::Frame calls this before world_.Frame, so the two deltas read here are those the world
// still holds from before the coming frame.
void AutoplayBot::BeforeFrame() {
    lastDt_ = world_.deltaTime();
    clock_ += world_.unscaledDeltaTime();
    tapper_.BeforeFrame();
    // A press lasts one frame: AimAndTap sets the button and the next call releases it here, ahead
    // of the early returns, so a panel or a scene change cannot leave it held.
    if (jumpHeld_) {
        Input::SetButton(InputSource::Bot, "Jump", false);
        jumpHeld_ = false;
    }
    const auto* scene = world_.activeScene();
    const std::string name = scene ? scene->name : "";
    // Scenes are told apart by name, so loading the same scene again does not count as a change.
    if (name != scene_) OnSceneChanged(name);
    // OnSceneChanged may just have asked to quit after the last loop; from then on no more input
    // is made.
    if (world_.quitCode()) return;
    if (DismissPanels()) {
        Feed(0, 0);
        return;
    }
    if (scene_ == kMenuScene)
        OnMenu();
    else if (LevelNumber() > 0)
        OnLevel();
    else
        Feed(0, 0);
    CheckStall();
}

// Closes the books on the old scene before resetting for the new one: scene_ and sceneGameStart_
// must keep their old values until the log lines are written.
void AutoplayBot::OnSceneChanged(const std::string& scene) {
    if (!scene_.empty() && scene_ != kMenuScene)
        Log::Line("autoplay: " + scene_ + " finished in " +
                  FormatNumber(world_.time() - sceneGameStart_, 1) + " s of game time");
    // A loop counts when the last level leads back to the menu; reaching the menu from another
    // level does not.
    if (scene_ == kLastLevelScene && scene == kMenuScene) {
        ++loopsDone_;
        Log::Line("autoplay: loop " + std::to_string(loopsDone_) + " of " + std::to_string(loops_) +
                  " done");
        // Peak memory differs from run to run, so it goes to stderr only, not into the trace.
        std::fprintf(stderr, "autoplay: loop %d peak memory %s, wall %.1f s\n", loopsDone_,
                     PeakMemory().c_str(), WallSeconds());
        Trace::Emit("autoplay", {{"step", nullptr},
                                 {"target", kMenuScene},
                                 {"phase", "loop_done"},
                                 {"loop", loopsDone_}});
        if (loopsDone_ >= loops_) world_.RequestQuit(0);
    }
    scene_ = scene;
    sceneStart_ = clock_;
    sceneGameStart_ = world_.time();
    menuSince_ = clock_;
    // An empty graph makes OnLevel build a new one for the new scene, and step -1 matches no
    // running step, so the first goal there is started afresh.
    graph_ = NavGraph();
    goal_ = {};
    step_ = -1;
    phase_.clear();
    path_.clear();
    look_.Reset();
    lastProgress_ = clock_;
}

// Returns true while one of the buttons can be tapped, even on frames without a tap, so walking
// and aiming stay on hold until the panel is gone.
bool AutoplayBot::DismissPanels() {
    for (const char* name : kDismissButtons) {
        GameObject* b = FindActive(name);
        if (!Tappable(b)) continue;
        // A Tap that returns false leaves lastPanelTap_ alone, so it is tried again on the next
        // frame instead of after the spacing.
        if (clock_ - lastPanelTap_ >= kPanelTapSpacingSeconds && tapper_.Tap(*b)) {
            lastPanelTap_ = clock_;
            Report("tap_panel", name);
        }
        return true;
    }
    return false;
}

void AutoplayBot::OnMenu() {
    Feed(0, 0);
    // Two waits apply: one since the menu appeared, one since the last press of Play, so the
    // button is not pressed again while the level may still be loading.
    if (clock_ - menuSince_ < kMenuPauseSeconds || clock_ - lastPlayTap_ < kPlayRetrySeconds)
        return;
    GameObject* play = FindActive("PlayButton");
    if (Tappable(play) && tapper_.Tap(*play)) {
        lastPlayTap_ = clock_;
        Report("tap_panel", "PlayButton");
    }
}

void AutoplayBot::OnLevel() {
    const int level = LevelNumber(), step = LevelStep();
    if (step <= 0 || !Player() || !Hands()) {
        Feed(0, 0);
        return;
    }
    if (world_.time() - sceneGameStart_ > kLevelLimitSeconds) {
        Fail("level " + std::to_string(level) + " took longer than " +
             FormatNumber(kLevelLimitSeconds, 0) + " s");
        return;
    }
    // Built late, once the checks above have found the player and the hands. lastFeet_ starts here
    // too, or the jump check below would compare with a position from the scene before.
    if (graph_.empty()) {
        graph_.Build();
        Log::Line("autoplay: " + scene_ + ": " + std::to_string(graph_.nodes().size()) +
                  " walkable points");
        lastFeet_ = PlayerFeet();
    }
    const LevelScript* script = RunningLevelScript();
    const Goal goal =
        NextGoal(script ? script->level().RowAtStep() : nullptr, {CarryingBaby(), HeldItem()});
    // A new step restarts the goal even when it asks for the same thing, which clears the refused
    // stands and the tap count.
    if (!(goal == goal_) || step != step_) {
        step_ = step;
        StartGoal(goal);
    }
    // Comes before the early return below, so sitting down and getting up are noticed as progress.
    NoteProgress();
    // Seated, frozen by a scripted event or paused: hands off until it is over.
    if (PlayerSeated() || PlayerFrozen() || world_.timeScale() == 0) {
        Feed(0, 0);
        look_.Reset();
        Report(PlayerSeated() ? "watch_tv" : "held", goal_.target);
        lastFeet_ = PlayerFeet();
        return;
    }
    // Moved by the game (a scripted event): the old way no longer starts here.
    if (Flat(PlayerFeet(), lastFeet_) > kJumpedMetres) phase_ = "plan";
    lastFeet_ = PlayerFeet();
    // A Wait goal has no target by design and takes the same path as a target that cannot be
    // found.
    GameObject* target = goal_.kind == Goal::Kind::Wait ? nullptr : FindActive(goal_.target);
    if (!target) {
        // Gone from the house for now (hidden, or a scripted event has it): plan again once back.
        Feed(0, 0);
        phase_ = "plan";
        Report("wait", goal_.target);
        return;
    }
    Pursue(*target);
}

// The distance of 1e9 makes the first distance to a newly chosen stand count as progress in
// NoteProgress.
void AutoplayBot::StartGoal(const Goal& goal) {
    goal_ = goal;
    phase_ = "plan";
    path_.clear();
    stand_ = {};
    refusedStands_.clear();
    taps_ = 0;
    aimIndex_ = 0;
    bestDistance_ = 1e9f;
    lastPlan_ = -10;
}

// One step of the phase machine. Some phases fall through to the next within the same call, so
// reaching the stand starts aiming in that very frame.
void AutoplayBot::Pursue(GameObject& target) {
    if (phase_ == "plan" || (phase_ == "no_way" && clock_ - lastPlan_ >= kReplanSeconds * 2)) {
        if (!Plan(target)) {
            Feed(0, 0);
            phase_ = "no_way";
            Report("no_way", goal_.target);
            return;
        }
        phase_ = "walk";
    }
    if (phase_ == "no_way") {
        Feed(0, 0);
        return;
    }
    // A target that moves (the flying diaper) is followed.
    if (goal_.kind != Goal::Kind::WalkInto && clock_ - lastPlan_ >= kReplanSeconds) {
        // stand_.aim is the first aim point as it was when the plan was made, so this compares the
        // target's place now with its place then.
        const auto points = AimPoints(target);
        if (!points.empty() && glm::length(points.front() - stand_.aim) > kMovedTarget) {
            phase_ = "plan";
            return;
        }
    }
    if (phase_ == "walk" || phase_ == "open_door") {
        // Doors come before walking: true means the door used up this frame, by aiming at it or by
        // dropping the plan because it is locked.
        if (OpenDoorOnTheWay()) return;
        if (!FollowPath()) return;
        // A volume to walk into needs no tap, so that goal ends in waiting instead of aiming.
        phase_ = goal_.kind == Goal::Kind::WalkInto ? "arrived" : "aim";
        phaseSince_ = clock_;
        settledSince_ = -1;
    }
    if (phase_ == "arrived") {
        // Inside the volume and nothing happened: try another point of it.
        Feed(0, 0);
        Report("arrived", goal_.target);
        if (clock_ - phaseSince_ > 2.0) {
            refusedStands_.push_back(stand_.node);
            phase_ = "plan";
        }
        return;
    }
    if (phase_ == "aim") {
        const auto points = AimPoints(target);
        const Vec3 point = points[static_cast<size_t>(aimIndex_) % points.size()];
        AimAndTap(target, point);
    }
}

// Decides which points the path search may use. A closed but unlocked door stays passable, because
// OpenDoorOnTheWay opens it when the player gets there.
bool AutoplayBot::Passable(int node) const {
    const NavNode& n = graph_.nodes()[static_cast<size_t>(node)];
    if (!n.door.empty()) {
        const auto d = DoorNamed(n.door);
        if (d && d->locked && !d->opened) return false;
        // A door found locked on the way is avoided for kDoorRetrySeconds, even if it is unlocked
        // meanwhile, unless it stands open.
        if (d && n.door == blockedDoor_ && clock_ < blockedDoorUntil_ && !d->opened) return false;
        return true;
    }
    // Keep clear of open door leaves, which stand out into the rooms.
    for (const char* name : {"KitchenDoor", "ChangingRoomDoor", "BedroomDoor"}) {
        const auto d = DoorNamed(name);
        if (!d || !d->opened) continue;
        // The height test keeps a leaf on one floor from blocking points on another.
        if (std::abs(d->hinge.y - n.pos.y) < 1.0f &&
            FlatDistanceToSegment(n.pos, d->hinge, d->tip) < kLeafClearance)
            return false;
    }
    return true;
}

bool AutoplayBot::Plan(GameObject& target) {
    // Set before anything can fail, so the wait in no_way counts from failed tries as well.
    lastPlan_ = clock_;
    const int start = graph_.Nearest(PlayerFeet());
    if (start < 0) return false;
    std::vector<int> previous;
    const auto cost = graph_.CostsFrom(
        start, [this](int n) { return Passable(n); }, previous);
    stand_ = ChooseStand(target, cost);
    if (stand_.node < 0) return false;
    path_ = NavGraph::PathTo(stand_.node, previous);
    pathIndex_ = 0;
    // The stuck check starts over with each plan; a new path must not be judged by where the
    // player stood on the old one.
    stuckCheckAt_ = clock_;
    stuckCheckFeet_ = PlayerFeet();
    return true;
}

// Scores each reachable point as walking cost plus a preference and returns the cheapest. If none
// passes, the default Stand comes back, and Plan takes a negative node as failure.
AutoplayBot::Stand AutoplayBot::ChooseStand(GameObject& target,
                                            const std::vector<float>& cost) const {
    Stand best;
    float bestCost = std::numeric_limits<float>::infinity();
    const auto& nodes = graph_.nodes();
    const auto points = AimPoints(target);
    const Vec3 aim = points.front();
    const float eyeHeight = player_rig::kStandingPivot + player_rig::kEyeAbovePivot;
    // A door is closed from the side its leaf does not swing into.
    const auto door = DoorOf(target);
    const bool outside = goal_.kind == Goal::Kind::CloseDoorFromOutside && door && door->opened;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        // An infinite cost marks a point the search could not reach.
        if (!std::isfinite(cost[static_cast<size_t>(i)])) continue;
        if (std::find(refusedStands_.begin(), refusedStands_.end(), i) != refusedStands_.end())
            continue;
        const Vec3& p = nodes[static_cast<size_t>(i)].pos;
        float extra = 0;
        if (goal_.kind == Goal::Kind::WalkInto) {
            const Bounds b = BoundsOf(target);
            const Vec3 c = b.centre, half = b.half;
            // The height test uses the player's pivot instead of the feet, so a volume that hangs
            // above the floor still accepts the point below it.
            const Vec3 pivot = p + Vec3(0, player_rig::kStandingPivot, 0);
            if (std::abs(p.x - c.x) > half.x - 0.1f || std::abs(p.z - c.z) > half.z - 0.1f ||
                pivot.y < c.y - half.y || pivot.y > c.y + half.y)
                continue;
            extra = Flat(p, c) * 0.5f;  // rather well inside than at the edge
        } else {
            const float flat = Flat(p, aim);
            const Vec3 eye = p + Vec3(0, eyeHeight, 0);
            if (flat < kMinStandDistance || flat > kMaxStandDistance) continue;
            if (glm::length(aim - eye) > Reach() - kReachMargin) continue;
            if (outside) {
                // Outside: the far side of the wall line from the open leaf.
                const Vec3 into = door->tip - door->hinge, rel = p - door->hinge;
                // The open leaf points from hinge to tip into the room it swings into, so a point
                // outside gives a negative product. With a leaf 1 m long, a point 0.5 m on the far
                // side gives -0.5 and stays, while one 0.2 m on the near side gives 0.2 and is
                // skipped.
                if (glm::dot(Vec2(rel.x, rel.z), Vec2(into.x, into.z)) > -0.3f) continue;
            }
            // Tested after the distances, so sight is checked just for points within range.
            if (!InSight(eye, target, aim)) continue;
            // Trades walking against arm's length: a point of cost 3.0 at 1.4 m scores 3.5 and
            // loses to one of cost 3.2 at 0.9 m.
            extra = std::abs(flat - 0.9f);  // a comfortable arm's length
        }
        const float c = cost[static_cast<size_t>(i)] + extra;
        if (c < bestCost) {
            bestCost = c;
            best = {i, aim};
        }
    }
    return best;
}

// Looks at the next four path points for a closed door. The first one found decides: too far away
// and walking goes on, locked and the path is planned again, otherwise it is aimed at and tapped.
bool AutoplayBot::OpenDoorOnTheWay() {
    const Vec3 feet = PlayerFeet();
    for (size_t k = pathIndex_; k < path_.size() && k < pathIndex_ + 4; ++k) {
        const NavNode& n = graph_.nodes()[static_cast<size_t>(path_[k])];
        if (n.door.empty()) continue;
        const auto d = DoorNamed(n.door);
        if (!d || d->opened) continue;
        if (Flat(feet, n.pos) > kDoorOpeningDistance) return false;
        if (d->locked) {
            blockedDoor_ = n.door;
            blockedDoorUntil_ = clock_ + kDoorRetrySeconds;
            phase_ = "plan";
            Feed(0, 0);
            return true;
        }
        phase_ = "open_door";
        // Aims at the middle of the leaf, 1 m above the height of its hinge and tip points.
        AimAndTap(*d->object, (d->hinge + d->tip) * 0.5f + Vec3(0, 1.0f, 0));
        return true;
    }
    // No closed door is left close ahead, so the walk goes on along the same path.
    if (phase_ == "open_door") phase_ = "walk";
    return false;
}

// Feeds one frame of walking and returns true once the player is at the stand, or when the path is
// empty.
bool AutoplayBot::FollowPath() {
    const Vec3 feet = PlayerFeet();
    // Stops at the last point, which has to be reached within the tighter kStandReach below.
    while (pathIndex_ + 1 < path_.size() &&
           Flat(feet, graph_.nodes()[static_cast<size_t>(path_[pathIndex_])].pos) < kWaypointReach)
        ++pathIndex_;
    if (path_.empty()) return true;
    const Vec3 next = graph_.nodes()[static_cast<size_t>(path_[pathIndex_])].pos;
    const bool last = pathIndex_ + 1 >= path_.size();
    if (last && Flat(feet, next) < kStandReach) {
        Feed(0, 0);
        return true;
    }
    Report("walk", goal_.target);
    // Walked into something: step back, then find another way.
    if (clock_ < backUpUntil_) {
        Feed(0.5f, -1);
        return false;
    }
    if (clock_ - stuckCheckAt_ >= kStuckWindowSeconds) {
        const bool stuck = Flat(feet, stuckCheckFeet_) < kStuckMetres;
        stuckCheckAt_ = clock_;
        stuckCheckFeet_ = feet;
        if (stuck) {
            // The next frame plans again at once, but backUpUntil_ outlives the plan, so the first
            // steps on the new path still go backwards.
            backUpUntil_ = clock_ + kBackUpSeconds;
            phase_ = "plan";
            Feed(0.5f, -1);
            return false;
        }
    }
    const float heading = HeadingTo(feet, next);
    const auto axes = look_.Steer(BodyYaw(), ViewPitch(), heading, kWalkPitch, lastDt_);
    look_axes_ = {axes.x, axes.y};
    // Speed falls with the heading error: full up to 20 degrees, none from 60, so the player turns
    // on the spot instead of walking a wide arc. At 40 degrees it is (60 - 40) / 40 = 0.5.
    const float err = std::abs(look_.yawError());
    float forward = err <= kFullSpeedError ? 1.0f
                    : err >= kNoSpeedError
                        ? 0.0f
                        : (kNoSpeedError - err) / (kNoSpeedError - kFullSpeedError);
    // Slow down for the last stretch so the stand is not overshot.
    if (last) forward = std::min(forward, std::max(0.3f, Flat(feet, next) / 0.6f));
    // On the last point the distance caps the speed as well: 0.3 m to go allows at most 0.3 / 0.6
    // = 0.5.
    Feed(0, forward);
    return false;
}

// Works out the turn but does not send it; the caller's next Feed does. Pitch is positive
// downwards, so a point 1 m below the eye and 1 m away gives 45.
void AutoplayBot::LookToward(const Vec3& point) {
    const Vec3 eye = EyePosition();
    const float flat = Flat(eye, point);
    const float pitch = -glm::degrees(std::atan2(point.y - eye.y, flat));
    const auto axes = look_.Steer(BodyYaw(), ViewPitch(), HeadingTo(eye, point), pitch, lastDt_);
    look_axes_ = {axes.x, axes.y};
}

// Serves both the goal's target and doors on the way. Taps and aim points are counted in the aim
// phase alone, so working on a door does not use up the stand.
void AutoplayBot::AimAndTap(GameObject& target, const Vec3& point) {
    LookToward(point);
    Feed(0, 0);
    Report(phase_ == "open_door" ? "open_door" : "aim", target.name());
    const bool settled = std::abs(look_.yawError()) < kSettledDegrees &&
                         std::abs(look_.pitchError()) < kSettledDegrees;
    // The view keeps turning to the point during this wait, but no further tap is made until the
    // last one has had time to show its effect.
    if (clock_ - lastTap_ < kAfterTapSeconds) return;
    // The ray naming the target is enough to tap; the view need not have settled.
    if (RayTarget() == &target) {
        Input::SetButton(InputSource::Bot, "Jump", true);
        jumpHeld_ = true;
        lastTap_ = clock_;
        settledSince_ = -1;
        Report("tap", target.name());
        // The phase is tested first, so taps on a door do not raise taps_.
        if (phase_ == "aim" && ++taps_ >= kTapsPerStand) {
            // Tapped and tapped and nothing came of it: try from somewhere else.
            refusedStands_.push_back(stand_.node);
            taps_ = 0;
            phase_ = "plan";
        }
        return;
    }
    if (!settled) {
        settledSince_ = -1;
        return;
    }
    // A negative value means not settled yet; the view then has to stay settled for
    // kAimPointSeconds without a break.
    if (settledSince_ < 0) settledSince_ = clock_;
    if (clock_ - settledSince_ < kAimPointSeconds || phase_ != "aim") return;
    // Looking straight at this point and the ray names something else: the next point, and
    // after all of them another place to stand.
    settledSince_ = -1;
    // With three aim points, aimIndex_ goes 0, 1, 2, and the next failure makes it 3, which wraps
    // to 0 and gives up the stand.
    if (++aimIndex_ >= static_cast<int>(AimPoints(target).size())) {
        aimIndex_ = 0;
        refusedStands_.push_back(stand_.node);
        phase_ = "plan";
    }
}

// Sets all four axes on each call, so Feed(0, 0) stops walking. The look values are cleared after
// sending, so a turn is not repeated on a frame that did no steering.
void AutoplayBot::Feed(float horizontal, float vertical) {
    Input::SetAxis(InputSource::Bot, "Horizontal", horizontal);
    Input::SetAxis(InputSource::Bot, "Vertical", vertical);
    Input::SetAxis(InputSource::Bot, "Mouse X", look_axes_.x);
    Input::SetAxis(InputSource::Bot, "Mouse Y", look_axes_.y);
    look_axes_ = {0, 0};
}

// Called on nearly every frame, but it traces just the changes of phase, target, step or level.
// Fail reads the last reported values for its message.
void AutoplayBot::Report(const std::string& phase, const std::string& target) {
    const int level = LevelNumber();
    const int step = level > 0 ? LevelStep() : -1;
    if (phase == reportedPhase_ && target == reportedTarget_ && step == reportedStep_ &&
        level == reportedLevel_)
        return;
    reportedPhase_ = phase;
    reportedTarget_ = target;
    reportedStep_ = step;
    reportedLevel_ = level;
    Trace::Emit("autoplay", {{"level", level},
                             {"step", step < 0 ? nlohmann::json(nullptr) : nlohmann::json(step)},
                             {"target", target},
                             {"phase", phase}});
}

void AutoplayBot::NoteProgress() {
    // Step 4 with the baby in the arms and not seated gives "4|baby||"; a change in any part
    // counts as progress.
    const std::string key = std::to_string(LevelStep()) + "|" +
                            (CarryingBaby() ? "baby" : HeldItem()) + "|" +
                            (PlayerSeated() ? "seated" : "") + "|" + (Hands() ? "" : "-");
    if (key != progressKey_) {
        progressKey_ = key;
        bestDistance_ = 1e9f;
        lastProgress_ = clock_;
    }
    if (stand_.node >= 0) {
        const float d = Flat(PlayerFeet(), graph_.nodes()[static_cast<size_t>(stand_.node)].pos);
        // With a best distance of 3.0 m, 2.6 m is not yet progress and 2.4 m is.
        if (d < bestDistance_ - kProgressMetres) {
            bestDistance_ = d;
            lastProgress_ = clock_;
        }
    }
}

void AutoplayBot::CheckStall() {
    // A quit already asked for is left alone, so a stall cannot replace its code.
    if (world_.quitCode() || clock_ - lastProgress_ < kStallSeconds) return;
    Fail("nothing advanced for " + FormatNumber(kStallSeconds, 0) + " s");
}

// Gathers what the bot was doing into one log line, lets go of the axes and ends the run. Code 3,
// which Session hands on as the exit code, tells a stuck bot from a finished run.
void AutoplayBot::Fail(const std::string& why) {
    const int level = LevelNumber();
    std::string text = "autoplay: stuck: " + why + " in " + (scene_.empty() ? "no scene" : scene_);
    if (level > 0) {
        text += " at step " + std::to_string(LevelStep()) + " (\"" + HighlightedTask() + "\")";
        text += "; trying to " + std::string(KindName(goal_.kind)) + " " + goal_.target +
                " (last phase " + reportedPhase_ + " " + reportedTarget_ + ", " +
                std::to_string(taps_) + " taps from this stand)";
        text += "; player at " + Where(PlayerFeet()) + " yaw " + FormatNumber(BodyYaw(), 0) +
                " pitch " + FormatNumber(ViewPitch(), 0);
        const std::string held = CarryingBaby() ? "the baby" : HeldItem();
        text += held.empty() ? ", hands empty" : ", holding " + held;
        if (GameObject* t = RayTarget()) text += ", ray on " + t->name();
    }
    Log::Line(text);
    Feed(0, 0);
    world_.RequestQuit(3);
}

}  // namespace lh::autoplay
