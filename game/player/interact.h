#pragma once
// The interaction component on the player's view: casts a short ray ahead, shows the hand icon,
// the context label and the interact button, dispatches a tap to the object hit, carries one
// item or the baby on the hold points, and serves the drop, stand-up and pause buttons.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/household/seat_occupant.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/layers.h"
#include "game/player/interaction_table.h"

namespace lh {

class AdsController;

class BabyController;
class Light;
class SofaHandler;

class Interact : public Component, public SeatOccupant {
public:
    // The ray and what it looks for.
    float rayDistance = 1.5f;
    int interactLayers = LayerMask(kInteractLayer);  // layer mask of what can be used
    // Layer mask of the solids that stop the ray: walls, floors, furniture, closed doors, and
    // what can be used; not what the player carries, nor the player's own body. Triggers never
    // stop it.
    int blockingLayers = kRayBlockingLayers;
    // When the dot is on nothing to use, the label and a tap take the nearest usable thing in
    // clear sight within this many degrees of it (a thumb aims less finely than a mouse).
    float aimConeDegrees = 5.0f;
    // Beyond the reach but within this many metres, a usable thing under the dot (or in the
    // aim cone) brings a faint cue under it that says to come closer; the label stays empty.
    float closerCueDistance = 4.0f;
    std::string interactTag;
    // The ads facade the scene gave it (interstitials on each release); none: no ad is asked.
    Handle<AdsController> ads;
    Handle<GameObject> interactButton;
    Handle<GameObject> handImageObj;
    Handle<Text> interactionDesc;
    Handle<Text> closerCue;  // the faint "come closer" line; its own widget, not the label
    // Carrying (scene-set first).
    Handle<GameObject> milkBottlePos, babyPos, diaperPos, magicWandPos;
    std::vector<Handle<GameObject>> onBabyPickOnlyItems;
    Handle<GameObject> dropItemButton;
    Handle<GameObject> watchingTVButton;
    // A soft light travelling with the view: on while an item or the baby is in hand, so what is
    // carried does not turn into a black shape in a dark room.
    Handle<Light> viewLight;
    Handle<SofaHandler> currentSofa;
    bool isHoldingItem = false;
    bool isCarryingBaby = false;
    bool isSeated = false;
    Handle<GameObject> heldObject;
    std::string heldItemKind;  // "milkBottle", "babyDiaper", "magicWand" or empty

    void Start() override;
    void Update() override;

    // A scripted event took the held item or the baby away: empty-handed, drop button hidden.
    void DeactivateDropButton();
    // The player left the sofa: the stand-up button hides.
    // Getting up from a seat hides the Stand Up button; sitting down is SitDown's own work.
    void OnSeated(bool seated) override {
        if (!seated) DeactivateStandUpButton();
    }
    void DeactivateStandUpButton();
    // Asks the ads facade for an interstitial (it applies its own cooldown).
    void ShowAdsOnInteract();

    // What the view is on, by the rules the label and the tap follow, from the view's pose now.
    struct Aim {
        GameObject* hit = nullptr;     // the first solid surface ahead within reach, or null
        std::string hitName;           // its name for a tester (a wall by its own name)
        GameObject* target = nullptr;  // what the label and a tap take, or null
        // With no target: a usable thing in sight beyond the reach, within closerCueDistance.
        GameObject* beyond = nullptr;
    };
    Aim AimAhead() const;

    // What the player sees and holds, for a trace dump: {"label", "hand", "button", "holding",
    // "carryingBaby", "heldItem", "seated", "target", "useTarget", "closer"}.
    nlohmann::json Describe() const;

private:
    // This frame's aim: sets the hand icon, the button and the label when nothing can be used,
    // and returns what the label and a tap take, or null.
    GameObject* CastInteractionRay();
    // The object a tap would use among those hit by a ray, or null.
    GameObject* Usable(GameObject* hit) const;
    // The nearest usable thing within the aim cone, no farther than `reach` and no nearer than
    // `from`, whose row has something to say, or null.
    GameObject* NearMiss(float reach, float from = 0) const;
    // What a usable thing out of reach would do, for the cue; nothing when it would do nothing.
    void SetCloserCue(GameObject* beyond);
    // Chooses this frame's row for `target` and sets the hand icon and the label from it.
    void UpdateContextLabel(GameObject& target);
    // Runs the action this frame's row chose for a tap on `target`.
    void DispatchTap(GameObject& target, InteractAction action);
    void SitDown(SofaHandler& sofa);
    void PickUpBaby(GameObject& target, BabyController& baby);
    void PutDownBaby(GameObject& furniture);
    void FeedOrChange(BabyController& baby);
    void DropStep();
    void BabyDropStep();
    void StandUpStep();
    void PauseStep();
    void ViewLightStep();
    // After a second of game time, the baby-only furniture goes to layer 8 (on) or 0 (off).
    Routine SwitchBabyOnlyItemsLayer(bool on);
    void SetHand(bool shown);
    void SetLabel(const char* text);
    GameObject* PlayerBody();
    bool HasHoldPoint(const Handle<GameObject>& point, const char* name) const;
    bool reportedNoBody_ = false;
    InteractionChoice choice_;  // this frame's row for the target, or nothing
    std::string aimedAt_;       // what the ray hit this frame, interactable or not
    std::string usedName_;      // what the label and a tap take this frame
    std::string closerText_;    // the cue shown this frame, or empty
};

}  // namespace lh
