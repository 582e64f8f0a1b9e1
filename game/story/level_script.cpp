/*
 * Carries what a level needs whichever story it tells: it claims the world's deed inbox, passes
 * story deeds to the table in level_, and handles locks, hint lines, pausing and the win. Start
 * must run first, since it claims the inbox, locks the story's doors and listens for lost focus;
 * the destructor undoes the claim and the listener. A deed comes in through TakeDeed, while a door
 * close that must wait for its swing reaches level_ later through JudgeAfterSwing. Once won_ is
 * set, pausing is refused.
 */
#include "game/story/level_script.h"

#include "engine/core/app_events.h"
#include "engine/core/world.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/back_router.h"
#include "game/deeds/deeds.h"
#include "game/household/door_handler.h"
#include "game/story/door_locks.h"
#include "game/story/level_dump.h"
#include "game/story/level_flow.h"
#include "game/story/story_texts.h"

namespace lh {

namespace {
// A door's swing (half a second) and a frame or two for the player pushed out of its way.
constexpr float kDoorSettleSeconds = 0.6f;
}  // namespace

// Asks with GetSystem, which adds nothing, so a world where no level has started answers null, as
// does one whose running script has died.
LevelScript* LevelScript::Running(World& world) {
    const LevelDump* dump = world.GetSystem<LevelDump>();
    return dump ? dump->script.get() : nullptr;
}

void LevelScript::Start() {
    // The first level script to start in a world is its running level while it lives; a
    // second one (a scene error) shows its checklist but takes no deeds.
    LevelDump& dump = gameObject().world().GetOrAddSystem<LevelDump>();
    if (!dump.script.alive()) {
        dump.script = HandleTo<LevelScript>(this);
        running_ = true;
        // The taker keeps a bare this, so the destructor has to clear it before the script goes.
        gameObject().world().GetOrAddSystem<DeedInbox>().SetTaker(
            this, [this](const DeedReport& deed) { return TakeDeed(deed); });
    }
    checklist_.HighlightTaskLine(0, 0);
    for (StoryDoor door : story().lockedAtStart) SetDoorLocked(door, true);
    // The listener holds a handle instead of this, so a call that comes after the script's death
    // does nothing.
    focusListener_ = AppEvents::AddListener([self = HandleTo<LevelScript>(this)] {
        if (LevelScript* s = self.get()) s->OnFocusLost();
    });
    StartCoroutine(LevelFlow::ShowInstructionsAfterDelay(introPanel, instructionsPanel,
                                                         LevelFlow::kInstructionsDelaySeconds));
}

LevelScript::~LevelScript() {
    // 0 means Start never registered a listener.
    if (focusListener_) AppEvents::RemoveListener(focusListener_);
    if (running_)
        if (DeedInbox* inbox = gameObject().world().GetSystem<DeedInbox>()) inbox->ClearTaker(this);
}

const Handle<DoorHandler>& LevelScript::DoorOf(StoryDoor door) const {
    switch (door) {
        case StoryDoor::ChangingRoom: return changingRoomSCRP;
        case StoryDoor::Nursery: return bedroomSCRP;
        case StoryDoor::Kitchen: return kitchenDoorSCRP;
    }
    return kitchenDoorSCRP;
}

void LevelScript::SetDoorLocked(StoryDoor door, bool locked) { SetLocked(DoorOf(door), locked); }

bool LevelScript::ShutsPlayerIn(StoryDoor door) const {
    const DoorHandler* d = DoorOf(door).get();
    return d && PlayerInside(*d);
}

bool LevelScript::PlayerInside(const DoorHandler& door) const {
    const GameObject* player = gameObject().world().FindWithTag("Player");
    return player && door.Shuts(player->position());
}

void LevelScript::Say(const std::string& line) const {
    if (notices) notices(line);
}

void LevelScript::SayAfter(float seconds, std::string line) {
    StartCoroutine(SayLater(seconds, std::move(line)));
}

Routine LevelScript::SayLater(float seconds, std::string line) {
    co_await WaitForSeconds(seconds);
    Say(line);
}

// The object goes on as a handle because the door may be destroyed during the wait.
void LevelScript::JudgeWhenSwungShut(const DeedReport& deed) {
    if (deed.object) StartCoroutine(JudgeAfterSwing(deed.object->handle(), deed.deed));
}

Routine LevelScript::JudgeAfterSwing(Handle<GameObject> door, Deed deed) {
    co_await WaitForSeconds(kDoorSettleSeconds);
    GameObject* o = door.get();
    const DoorHandler* d = o ? o->GetComponent<DoorHandler>() : nullptr;
    if (!d || d->isOpened) co_return;  // opened again meanwhile: nothing to judge
    if (PlayerInside(*d))
        Say(story_texts::kStepOutsideLine);
    else
        level_.Take({deed, o, 0});
}

bool LevelScript::TakeDeed(const DeedReport& deed) {
    // A pause request is handled here and answered with false, so it never reaches the story
    // table.
    if (deed.deed == Deed::AskedPause) {
        TogglePause();
        return false;
    }
    return level_.Take(deed);
}

void LevelScript::OnPauseBtnClicked(int resume) {
    if (won_ && resume == 0) return;
    LevelFlow::OnPauseBtnClicked(resume, pausePanel, services.ads.get());
}

bool LevelScript::paused() const {
    const GameObject* panel = pausePanel.get();
    return panel && panel->activeSelf();
}

void LevelScript::TogglePause() {
    if (!paused()) {
        OnPauseBtnClicked(0);
        return;
    }
    const BackHandler* top = BackRouter::Topmost(gameObject().world());
    // A topmost handler on another object means a screen lies over the pause panel; with no
    // handler at all the resume goes ahead.
    if (top && &top->gameObject() != pausePanel.get()) return;
    OnPauseBtnClicked(1);
}

void LevelScript::OnFocusLost() {
    if (!paused() && !won_) LevelFlow::PauseWithoutAd(pausePanel);
}

void LevelScript::WinAndLoadNext(int nextLevel, std::string sceneName) {
    // Marked first, so losing focus while the win panel is up cannot pause the level.
    MarkWon();
    LevelFlow::ShowWinAndAskForReview(levelWinPanel, services.review.get());
    StartCoroutine(LevelFlow::LoadNextLevelAfterWin(nextLevel, std::move(sceneName)));
}

}  // namespace lh
