/*
 * Shows the star-rating card and reports how it ended to ReviewService::CloseCard. Build wires the
 * stars to Pick, which stores the rating and unlocks Submit; Submit sends that number, while Not
 * now, Back and the auto-close check in Update send 0. LiveCard holds the view on screen:
 * CloseCard takes it down through HideAll, which empties the slot first, so OnDestroy reports a
 * scene loss only for a card that was not closed that way.
 */
#include "engine/store/review_card_view.h"

#include <string>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/store/review_service.h"
#include "engine/store/store_card_style.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builders.h"

namespace lh {

namespace {

using namespace store_card;

// Layout, reference units (1280x720).
constexpr Vec2 kCardSize{600, 330};
constexpr float kStarSide = 64.0f;
constexpr float kStarGap = 14.0f;

// The store's amber stars on the card.
constexpr Vec4 kStarOn{1.0f, 0.70f, 0.10f, 1};
constexpr Vec4 kStarOff{0.78f, 0.79f, 0.82f, 1};
constexpr Vec4 kClear{0, 0, 0, 0};

Handle<ReviewCardView>& LiveCard() {
    static Handle<ReviewCardView> card;
    return card;
}

}  // namespace

void ReviewCardView::ShowIn(World& world) {
    // A second launch joins the card already up, whose picked stars and auto-close start time stay
    // as they are.
    if (LiveCard()) return;
    GameObject& root = world.CreateObject("ReviewCard");
    root.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = kCanvasOrder; });
    // Back on the card is "Not now".
    root.AddComponentWith<BackHandler>(
        [](BackHandler& b) { b.onBack = [] { ReviewService::Instance().CloseCard(0); }; });
    ReviewCardView& view = root.AddComponent<ReviewCardView>();
    view.shownAt_ = world.runClock();
    view.shownFrame_ = world.frameCount();
    view.Build();
    LiveCard() = HandleOf(&view);
}

void ReviewCardView::HideAll() {
    if (ReviewCardView* card = LiveCard().get()) {
        LiveCard() = {};
        Destroy(card->gameObject());
    }
}

void ReviewCardView::Build() {
    GameObject& card = MakeUiPanel(gameObject(), "ReviewCardPanel", {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 0}, kCardSize, kCardFill, kCornerRadius);
    card.AddComponent<PointerBlocker>();
    MakeUiLabel(card, "ReviewTitle", {0.5f, 0}, {0.5f, 0}, {0, 30}, {560, 52}, "Enjoying the game?",
                38, kInk, TextAlign::Center, true);
    MakeUiLabel(card, "ReviewLine", {0.5f, 0}, {0.5f, 0}, {0, 84}, {560, 32},
                "Tap a star to rate it on the store", 22, kQuietInk);
    // Five stars and four gaps: 5 * 64 + 4 * 14 = 376. The first star's left edge is 188 left of
    // the card's middle and each next one 78 further right, so the fifth spans 124 to 188 and the
    // row is centred.
    const float rowWidth = 5 * kStarSide + 4 * kStarGap;
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "ReviewStar" + std::to_string(i);
        Button& star = MakeUiTextButton(card, name, {0.5f, 0}, {0, 0},
                                        {-rowWidth / 2 + (i - 1) * (kStarSide + kStarGap), 128},
                                        Vec2(kStarSide), "\u2605", 56, kClear, kStarOff);
        star.AddListener([self = HandleOf(this), i] {
            if (ReviewCardView* v = self.get()) v->Pick(i);
        });
        // Takes the button's first child to be its label. Pick recolours these by position, so
        // they must be stored in star order.
        starLabels_.push_back(star.gameObject().children().front()->GetComponent<Text>());
    }
    auto [notNow, submit] =
        MakeButtonRow(card, "ReviewNotNowButton", "Not now", "ReviewSubmitButton", "Submit");
    notNow->AddListener([] { ReviewService::Instance().CloseCard(0); });
    submit_ = submit;
    submit_->interactable = false;  // a rating needs a star
    submit_->AddListener([self = HandleOf(this)] {
        if (ReviewCardView* v = self.get()) ReviewService::Instance().CloseCard(v->stars_);
    });
}

void ReviewCardView::Pick(int stars) {
    stars_ = stars;
    // Index 0 is star 1: a pick of 3 lights 0, 1 and 2 and greys 3 and 4, which also undoes a
    // higher earlier pick.
    for (size_t i = 0; i < starLabels_.size(); ++i)
        starLabels_[i]->SetColor(static_cast<int>(i) < stars ? kStarOn : kStarOff);
    submit_->interactable = true;
}

void ReviewCardView::Update() {
    const auto seconds = ReviewService::Instance().autoClose();
    if (!seconds) return;
    World& world = gameObject().world();
    // The frame test keeps a delay of 0 from closing the card in the frame that showed it. The
    // 1e-9 absorbs rounding in the clock subtraction, which could otherwise hold the card a frame
    // longer.
    if (world.frameCount() > shownFrame_ && world.runClock() - shownAt_ >= *seconds - 1e-9)
        ReviewService::Instance().CloseCard(0, ReviewService::CloseBy::Auto);
}

void ReviewCardView::OnDestroy() {
    // Gone with its scene while the flow still waits: the flow ends unanswered.
    if (LiveCard().get() != this) return;
    // Emptied first: CloseCard calls HideAll, which would otherwise call Destroy on this object
    // while it is already being destroyed.
    LiveCard() = {};
    ReviewService::Instance().CloseCard(0, ReviewService::CloseBy::Scene);
}

}  // namespace lh
