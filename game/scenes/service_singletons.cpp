/*
 * Creates one object for the four ads components, one each for the review prompt and the
 * more-games manager, then has the save notice built in the same world. The ads components share
 * an object, so destroying it removes all four.
 */
#include "game/scenes/service_singletons.h"

#include "engine/core/world.h"
#include "game/screens/save_notice.h"
#include "game/services/ads/ads_services.h"
#include "game/services/moregames/more_games_manager.h"
#include "game/services/review/review_prompt.h"

namespace lh {

void AddServiceSingletons(World& world) {
    GameObject& ads = world.CreateObject("AdsServices");
    ads.AddComponent<AdsController>();
    ads.AddComponent<AdsStateController>();
    ads.AddComponent<GrabServerAdData>();
    ads.AddComponent<RemoveAdsIAP>();
    world.CreateObject("ReviewServices").AddComponent<ReviewPrompt>();
    world.CreateObject("MoreGamesServices").AddComponent<MoreGamesManager>();
    BuildSaveNotice(world);
}

}  // namespace lh
