#pragma once
// What every level's script shares: the checklist and its milestone table with the one
// progress counter, the intro, instructions, pause and win panels, and registering as the
// running level. Each level derives from LevelScriptOf<itself> and adds its own rows and
// scripted events.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/story/checklist.h"
#include "game/story/milestone_table.h"

namespace lh {

class LevelScript : public Component {
public:
    Handle<GameObject> introPanel, instructionsPanel, levelWinPanel, pausePanel;
    std::vector<Handle<Text>> allGroups;
    int levelStepCount = 1;

    // The running level's script by the routing rule: levels 1 and 2 on the player
    // controller's levelManager, level 3 through its script's instance. Null without a player
    // controller, at another level number, or when the script is gone.
    static LevelScript* Running();
    // The running script when it is of type S, else null.
    template <class S>
    static S* RunningAs() {
        return dynamic_cast<S*>(Running());
    }
    // The script on the player controller's levelManager, whatever the level (the sofa's route).
    static LevelScript* OnLevelManager();
    // The static instance of level `levelNumber`'s script class (trigger volumes and the pause
    // button call it directly), or null.
    static LevelScript* Instance(int levelNumber);

    int levelNumber() const { return levelNumber_; }
    void Start() final;
    void ValidateMilestone(int group, int action) { table_.Validate(group, action); }
    // 0 pauses, any other value resumes (the pause panel's resume control).
    void OnPauseBtnClicked(int resume);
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
    // The player walked into event volume `index`; each level decides what it stands for.
    virtual void OnEventVolume(int /*index*/) {}
    Checklist& checklist() { return checklist_; }
    const Checklist& checklist() const { return checklist_; }

protected:
    explicit LevelScript(int levelNumber)
        : table_(levelNumber, levelStepCount), levelNumber_(levelNumber) {}
    // The level's own start, after the first line is highlighted (doors locked and so on).
    virtual void StartLevel() {}
    // Makes this script the static instance of its class if none is alive.
    virtual void Register() = 0;
    // The win panel and the review prompt, then after the win wait `nextLevel` is saved and
    // `sceneName` loaded.
    void WinAndLoadNext(int nextLevel, std::string sceneName);

    // Declared after allGroups and levelStepCount, which they refer to.
    Checklist checklist_{allGroups};
    MilestoneTable table_;

private:
    int levelNumber_;
    int focusListener_ = 0;
};

// The static instance of each level's script class.
template <class Script>
class LevelScriptOf : public LevelScript {
public:
    static inline Handle<Script> instance;

protected:
    using LevelScript::LevelScript;
    void Register() override {
        if (!instance.alive()) instance = HandleTo(static_cast<Script*>(this));
    }
};

}  // namespace lh
