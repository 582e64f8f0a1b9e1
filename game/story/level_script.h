#pragma once
// What every level's script shares: the running level (its story table, the one step counter,
// the deeds of the house read against the table), the checklist, the intro, instructions,
// pause and win panels, and the services it was given. Each level derives from LevelScript,
// names its story table and adds its own scripted events.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/story/checklist.h"
#include "game/story/level_services.h"
#include "game/story/running_level.h"

namespace lh {

class DoorHandler;
class World;

class LevelScript : public Component {
public:
    Handle<GameObject> introPanel, instructionsPanel, levelWinPanel, pausePanel;
    std::vector<Handle<Text>> allGroups;
    // The doors the story locks and unlocks; a level's scene sets those it has.
    Handle<DoorHandler> changingRoomSCRP, bedroomSCRP, kitchenDoorSCRP;
    // The ads, the review prompt: set by the scene before the level starts; either may be
    // absent (a test level, a scene started on its own), and the level plays on without it.
    LevelServices services;
    // Where the level's short spoken hints go (a line in the caption band): set by the scene.
    // Unset, the level says nothing and plays the same.
    std::function<void(const std::string&)> notices;

    // The running level of `world`: the first level script that started there and is alive.
    static LevelScript* Running(World& world);
    // The running script when it is of type S, else null.
    template <class S>
    static S* RunningAs(World& world) {
        return dynamic_cast<S*>(Running(world));
    }

    int levelNumber() const { return level_.number(); }
    int step() const { return level_.step(); }
    RunningLevel& level() { return level_; }
    const RunningLevel& level() const { return level_; }
    const LevelStory& story() const { return level_.story(); }
    // Locks or unlocks one of the story's doors (a door the scene left unset is skipped).
    void SetDoorLocked(StoryDoor door, bool locked);
    // Whether the player stands in the room that door shuts.
    bool ShutsPlayerIn(StoryDoor door) const;
    // Tells the player something the checklist cannot: a hint line for a few seconds.
    void Say(const std::string& line) const;
    // The same, `seconds` of game time from now (after a sound's own caption has been read).
    void SayAfter(float seconds, std::string line);
    // A door a step locks was closed while the player stood in the room it shuts. Once its
    // swing is over (the leaf may have pushed them out through the doorway) the close counts if
    // they are outside and it is still shut; if they are still inside the level tells them to
    // step out first.
    void JudgeWhenSwungShut(const DeedReport& deed);
    void Start() final;
    // The milestone report (group, action), as the level's own events send it.
    void ValidateMilestone(int group, int action) { level_.Report(group, action); }
    // 0 pauses, any other value resumes (the pause panel's resume control). Once the level is
    // won nothing pauses it: the win panel is up for its short wait and the next scene (or the
    // menu) comes on time, without an ad over the win and without starting paused.
    void OnPauseBtnClicked(int resume);
    // True from the win (level three: its end) on.
    bool won() const { return won_; }
    // True while the pause panel shows.
    bool paused() const;
    // The pause input (P, the gamepad's Start, the pause button): pauses, or resumes while the
    // pause panel is the topmost panel (a screen opened over it takes its own input).
    void TogglePause();
    // The app lost focus or went to the background: a running level pauses as the pause button
    // pauses it, but asks for no ad; a paused one stays as it is. Back in front it stays
    // paused until Resume.
    void OnFocusLost();
    ~LevelScript() override;
    Checklist& checklist() { return checklist_; }
    const Checklist& checklist() const { return checklist_; }
    // A task shown outside the checklist's groups (level three's "Go to sleep"), or null.
    virtual const Text* extraTask() const { return nullptr; }

protected:
    explicit LevelScript(const LevelStory& story) : level_(story, *this) {}
    // The win panel and the review prompt, then after the win wait `nextLevel` is saved and
    // `sceneName` loaded.
    void WinAndLoadNext(int nextLevel, std::string sceneName);
    // The level is over: pausing stops here.
    void MarkWon() { won_ = true; }
    bool AtStep(int step) const { return level_.AtStep(step); }
    void MoveStep(int to, std::string_view by) { level_.MoveStep(to, by); }

    // Declared after allGroups, which it refers to.
    Checklist checklist_{allGroups};

private:
    bool TakeDeed(const DeedReport& deed);
    Routine SayLater(float seconds, std::string line);
    Routine JudgeAfterSwing(Handle<GameObject> door, Deed deed);
    const Handle<DoorHandler>& DoorOf(StoryDoor door) const;
    // Whether the player stands in the room `door` shuts.
    bool PlayerInside(const DoorHandler& door) const;
    RunningLevel level_;
    bool running_ = false;  // registered as its world's running level
    bool won_ = false;
    int focusListener_ = 0;
};

}  // namespace lh
