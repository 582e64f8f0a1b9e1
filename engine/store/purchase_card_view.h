#pragma once
// The billing stand-in's purchase card, drawn while a purchase waits for the player: the
// product's title ("Remove ads"), what it gives, its price ("PurchasePrice"), "Buy"
// ("PurchaseBuyButton") and "Cancel" ("PurchaseCancelButton"), over a dimmed screen that takes
// every pointer. Back cancels like Cancel. The object is "PurchaseCard", its own canvas above the
// game's; it belongs to the scene it was shown in, and going with it cancels the purchase.
#include "engine/core/component.h"
#include "engine/store/billing_service.h"

namespace lh {

class World;

class PurchaseCardView : public Component {
public:
    static constexpr int kCanvasOrder = 900;

    // Puts the card for `product` up in `world` (replacing any card still up).
    static void ShowIn(World& world, const BillingService::Product& product);
    // Takes the card down (the purchase has its answer).
    static void HideAll();

    void OnDestroy() override;

private:
    void Build(const BillingService::Product& product);
};

}  // namespace lh
