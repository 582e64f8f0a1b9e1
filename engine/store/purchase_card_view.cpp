/*
 * Builds the card that puts a waiting purchase to the player, and turns its buttons, Back and its
 * unplanned loss into BillingService::Answer. ShowIn creates the root object with its canvas, Back
 * handler and view, fills it through Build, then records the view in LiveCard. Whether LiveCard
 * still names a view when it is destroyed tells a removal through HideAll from one that came from
 * elsewhere, which counts as a cancel.
 */
#include "engine/store/purchase_card_view.h"

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/store/store_card_style.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builders.h"

namespace lh {

namespace {

using namespace store_card;

// Layout, reference units (1280x720).
constexpr Vec2 kCardSize{600, 360};
constexpr float kBackdropBleed = 96.0f;  // the dimmed backdrop reaches the window's edges

constexpr Vec4 kBackdrop{0, 0, 0, 0.55f};
constexpr Vec4 kPriceInk{0.10f, 0.45f, 0.25f, 1};

// One slot for the whole process, shared by every world, so at most one card counts as live.
Handle<PurchaseCardView>& LiveCard() {
    static Handle<PurchaseCardView> card;
    return card;
}

}  // namespace

void PurchaseCardView::ShowIn(World& world, const BillingService::Product& product) {
    // The old card must lose its LiveCard entry before it dies; otherwise its OnDestroy would
    // answer false to the purchase this new card is for.
    HideAll();
    GameObject& root = world.CreateObject("PurchaseCard");
    root.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = kCanvasOrder; });
    // Back on the card cancels, before anything drawn under it.
    root.AddComponentWith<BackHandler>(
        [](BackHandler& b) { b.onBack = [] { BillingService::Instance().Answer(false); }; });
    PurchaseCardView& view = root.AddComponent<PurchaseCardView>();
    view.Build(product);
    LiveCard() = HandleOf(&view);
}

void PurchaseCardView::HideAll() {
    if (PurchaseCardView* card = LiveCard().get()) {
        // Cleared before Destroy, so that OnDestroy no longer finds itself here and returns
        // without answering.
        LiveCard() = {};
        Destroy(card->gameObject());
    }
}

void PurchaseCardView::Build(const BillingService::Product& product) {
    MakeUiScreenCover(gameObject(), "PurchaseBackdrop", kBackdrop, kBackdropBleed);
    GameObject& card = MakeUiPanel(gameObject(), "PurchaseCardPanel", {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 0}, kCardSize, kCardFill, kCornerRadius);
    card.AddComponent<PointerBlocker>();
    MakeUiLabel(card, "PurchaseTitle", {0.5f, 0}, {0.5f, 0}, {0, 30}, {560, 52}, product.title, 40,
                kInk, TextAlign::Center, true);
    MakeUiLabel(card, "PurchaseLine", {0.5f, 0}, {0.5f, 0}, {0, 88}, {560, 32}, product.description,
                23, kQuietInk);
    MakeUiLabel(card, "PurchasePrice", {0.5f, 0}, {0.5f, 0}, {0, 138}, {560, 60}, product.price, 46,
                kPriceInk, TextAlign::Center, true);
    MakeUiLabel(card, "PurchaseTestNote", {0.5f, 0}, {0.5f, 0}, {0, 200}, {560, 28},
                "Test store: nothing is charged", 18, kQuietInk);
    auto [cancel, buy] =
        MakeButtonRow(card, "PurchaseCancelButton", "Cancel", "PurchaseBuyButton", "Buy");
    cancel->AddListener([] { BillingService::Instance().Answer(false); });
    buy->AddListener([] { BillingService::Instance().Answer(true); });
}

void PurchaseCardView::OnDestroy() {
    // Gone with its scene while the purchase still waits: nothing was bought.
    if (LiveCard().get() != this) return;
    // Emptied before answering, so that a HideAll reached from the answer would find no card to
    // destroy a second time.
    LiveCard() = {};
    BillingService::Instance().Answer(false);
}

}  // namespace lh
