#pragma once
// The ads services a scene carries. The first scene (the main menu) holds both, usually on one
// object, so that AdsController::instance is set before any menu, level or interaction code
// asks for an ad, and so that the switch's Start finds the facade already awake:
//
//   GameObject& ads = world.CreateObject("AdsServices");
//   ads.AddComponentWith<AdsController>([](AdsController& c) {
//       c.bannerPos = AdsBannerPosition::BOTTOM;  // scene settings; defaults stand otherwise
//   });
//   ads.AddComponent<AdsStateController>();
//   ads.AddComponent<GrabServerAdData>();
//   ads.AddComponent<RemoveAdsIAP>();  // the purchase of ad removal
//
// Both mark their object to survive scene changes; a copy in a later-loaded scene destroys its
// own object. The app pumps HttpClient::Shared() once a frame, which the switch's download needs.
#include "game/services/ads/ads_controller.h"
#include "game/services/ads/ads_state_controller.h"
#include "game/services/ads/grab_server_ad_data.h"
#include "game/services/ads/remove_ads_iap.h"
