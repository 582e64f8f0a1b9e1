#pragma once
// The autoplay player (--autoplay): presses Play on the main menu and plays the three levels to
// their ends and back to the menu, as a person would, with the stick, the look input, the
// buttons and taps on panels only. It reads the game's state to decide (game_queries.h), walks
// the house's walkable points (nav_graph.h), turns the view in a closed loop until the
// interaction ray names its target, and reports each phase as an "autoplay" trace event. When
// nothing advances for 30 s it logs where it is and what it tried and ends the run with 3.
#include <string>
#include <vector>

#include "app/autoplay/level_plan.h"
#include "app/autoplay/look_control.h"
#include "app/autoplay/nav_graph.h"
#include "app/autoplay/panel_tapper.h"
#include "engine/math/math.h"

namespace lh {
class GameObject;
class World;
}  // namespace lh

namespace lh::autoplay {

class AutoplayBot {
public:
    // `loops`: how many times to play the three levels before quitting with 0.
    AutoplayBot(World& world, TouchRouter& router, int loops);
    // Decides and feeds the input for the coming frame. Call before each frame.
    void BeforeFrame();

private:
    struct Stand {  // where to stand and what to look at
        int node = -1;
        Vec3 aim{0};
    };

    void OnSceneChanged(const std::string& scene);
    bool DismissPanels();
    void OnMenu();
    void OnLevel();
    void StartGoal(const Goal& goal);
    void Pursue(GameObject& target);
    bool Plan(GameObject& target);
    Stand ChooseStand(GameObject& target, const std::vector<float>& cost) const;
    bool Passable(int node) const;
    bool FollowPath();
    bool OpenDoorOnTheWay();
    void AimAndTap(GameObject& target, const Vec3& point);
    void LookToward(const Vec3& point);
    void Feed(float horizontal, float vertical);
    void Report(const std::string& phase, const std::string& target);
    void NoteProgress();
    void CheckStall();
    void Fail(const std::string& why);

    World& world_;
    const int loops_;
    int loopsDone_ = 0;
    NavGraph graph_;
    LookControl look_;
    PanelTapper tapper_;

    double clock_ = 0;  // seconds of frames seen (unscaled, so a held game still counts)
    std::string scene_;
    double sceneStart_ = 0, sceneGameStart_ = 0;
    double menuSince_ = 0, lastPanelTap_ = -1, lastPlayTap_ = -10;

    // The goal and how far it has got.
    Goal goal_;
    int step_ = -1;
    std::string phase_, reportedPhase_, reportedTarget_;
    int reportedStep_ = -1, reportedLevel_ = -1;
    std::vector<int> path_;
    size_t pathIndex_ = 0;
    Stand stand_;
    int aimIndex_ = 0;
    double phaseSince_ = 0, lastTap_ = -10, lastPlan_ = -10, settledSince_ = -1;
    int taps_ = 0;
    std::vector<int> refusedStands_;
    std::string blockedDoor_;
    double blockedDoorUntil_ = 0;
    Vec3 lastFeet_{0};
    Vec3 stuckCheckFeet_{0};
    double stuckCheckAt_ = 0, backUpUntil_ = 0;
    bool jumpHeld_ = false;
    Vec2 look_axes_{0};
    float lastDt_ = 1.0f / 60.0f;

    // Progress: anything that changes marks it; 30 s without it ends the run.
    std::string progressKey_;
    float bestDistance_ = 1e9f;
    double lastProgress_ = 0;
};

}  // namespace lh::autoplay
