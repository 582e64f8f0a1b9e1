#pragma once
// The interaction component on the player's view: casts a short ray ahead, shows the hand icon,
// the context label and the interact button, dispatches a tap to the object hit, carries one
// item or the baby on the hold points, and serves the drop, stand-up and pause buttons.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/layers.h"
#include "game/player/interaction_table.h"

namespace lh {

class BabyController;
class Light;
class SofaHandler;

class Interact : public Component {
public:
    // The ray and what it looks for.
    float rayDistance = 1.5f;
    int interactLayers = LayerMask(kInteractLayer);  // layer mask
    std::string interactTag;
    Handle<GameObject> interactButton;
    Handle<GameObject> handImageObj;
    Handle<Text> interactionDesc;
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
    void DeactivateStandUpButton();
    // Asks the ads facade for an interstitial (it applies its own cooldown).
    void ShowAdsOnInteract();

    // What the player sees and holds, for a trace dump: {"label", "hand", "button", "holding",
    // "carryingBaby", "heldItem", "seated", "target"}.
    nlohmann::json Describe() const;

private:
    // The object ahead within reach that carries the interact tag, or null.
    GameObject* CastInteractionRay();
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
    InteractionChoice choice_;    // this frame's row for the target, or nothing
    Handle<GameObject> aimedAt_;  // what the ray hit this frame, interactable or not
};

}  // namespace lh
