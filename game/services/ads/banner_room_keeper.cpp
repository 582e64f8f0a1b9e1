/*
 * Reserves the banner's strip once, at Start, on the edge the ads facade names; without a canvas,
 * a facade or a possible banner the canvas is left untouched.
 */
#include "game/services/ads/banner_room_keeper.h"

#include "engine/ads/ads_overlay_view.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/services/ads/ads_controller.h"

namespace lh {

void BannerRoomKeeper::Start() {
    Canvas* canvas = GetComponent<Canvas>();
    const AdsController* ads = AdsController::instance.get();
    if (!canvas || !ads || !ads->MayShowBanner()) return;
    float& room = ads->bannerPos == AdsBannerPosition::TOP ? canvas->keptTop : canvas->keptBottom;
    room = AdsOverlayView::kBannerRoom;
}

}  // namespace lh
