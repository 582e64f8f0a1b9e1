// The diaper, the milk bottle and the wand: what each pick-up reports in each level, the first
// diaper pick of levels two and three, and a drop on real physics.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/household/diaper_handler.h"
#include "game/household/magic_orb_handler.h"
#include "game/household/milk_bottle_handler.h"
#include "tests/game/fixtures/test_level.h"

namespace lh {
namespace {

using test::kFrame;
using test::TestLevel;
using Story = std::vector<std::string>;

constexpr int kCarriedLayer = 2;
constexpr int kItemLayer = 8;
constexpr int kLevelThreeDiaperEventStep = 9;  // the step level three's diaper event acts at

template <class Handler>
Handler& SpawnItem(World& world, const std::string& name, Vec3 at, bool withBody = true) {
    GameObject& item = world.CreateObject(name);
    item.SetPosition(at);
    item.SetLayer(kItemLayer);
    item.AddComponent<BoxCollider>().SetSize({0.08f, 0.16f, 0.08f});
    if (withBody) item.AddComponent<Rigidbody>();
    return item.AddComponent<Handler>();
}

struct Items {
    MilkBottleHandler* bottle;
    DiaperHandler* diaper;
    MagicOrbHandler* wand;
};

Items SpawnItems(TestLevel& house) {
    Items items{&SpawnItem<MilkBottleHandler>(house.world, "MilkBottle", {1, 0.08f, 1}),
                &SpawnItem<DiaperHandler>(house.world, "Diaper", {-1, 0.08f, 1}),
                &SpawnItem<MagicOrbHandler>(house.world, "MagicWand", {0, 0.08f, 2}, false)};
    house.world.Frame(kFrame);
    return items;
}

TEST(CarryableItems, PickUpsReportPerLevel) {
    struct Case {
        int level;
        int startStep, stepAfterBottle;  // level three's bottle event moves the step, no pair
        Story bottle, firstDiaper, secondDiaper, wand;
    };
    const Case cases[] = {
        {0, 0, 0, {"PickingItem"}, {"PickingItem"}, {"PickingItem"}, {"PickingItem"}},
        {1,
         1,
         2,
         {"PickingItem", "(0,0)"},
         {"PickingItem", "(1,1)"},
         {"PickingItem", "(1,1)"},
         {"PickingItem"}},
        // The bottle starts level two's kitchen event before its report; the diaper's first
        // attempt starts the flying-diaper event (which reports (1,1) itself) and is no pick-up.
        {2,
         1,
         2,
         {"PickingItem", "superNatural", "(0,0)"},
         {"superNatural", "(1,1)"},
         {"PickingItem", "(1,2)"},
         {"PickingItem"}},
        {3, 6, 7, {"PickingItem"}, {}, {"PickingItem"}, {"PickingItem", "(3,1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TestLevel house(c.level);
        Items items = SpawnItems(house);
        // Only the pick-ups' own reports and sounds, plus level two's known event marks.
        auto next = [&, from = size_t{0}]() mutable {
            Story all = house.Story(), out;
            for (size_t i = from; i < all.size(); ++i)
                if (c.level != 3 || all[i] == "PickingItem" || all[i] == "(3,1)")
                    out.push_back(all[i]);
            from = all.size();
            return out;
        };
        if (c.level == 3) house.script().level().MoveStep(c.startStep, "test");
        house.trace.Clear();
        items.bottle->PickTheBottle(house.HoldPoint("milkBottlePos"));
        EXPECT_EQ(next(), c.bottle);
        EXPECT_EQ(house.hasScript() ? house.script().step() : 0, c.stepAfterBottle);
        items.diaper->PickTheDiaper(house.HoldPoint("diaperPos"));
        EXPECT_EQ(next(), c.firstDiaper);
        items.diaper->DropTheDiaper();
        items.diaper->PickTheDiaper(house.HoldPoint("diaperPos"));
        EXPECT_EQ(next(), c.secondDiaper);
        items.wand->isInteractable = true;
        items.wand->PickTheWand(house.HoldPoint("magicWandPos"));
        EXPECT_EQ(next(), c.wand);
    }
}

TEST(DiaperHandler, FirstPickInLevelsTwoAndThreeStartsTheEventInsteadOnce) {
    struct Case {
        int level;
        bool firstPicks;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TestLevel house(c.level);
        Items items = SpawnItems(house);
        if (c.level == 3) house.script().level().MoveStep(kLevelThreeDiaperEventStep, "test");
        DiaperHandler& diaper = *items.diaper;
        GameObject& hand = house.HoldPoint("diaperPos");
        EXPECT_EQ(diaper.PickTheDiaper(hand), c.firstPicks);
        EXPECT_EQ(diaper.isPicked, c.firstPicks);
        EXPECT_EQ(diaper.gameObject().parent() == &hand, c.firstPicks);
        if (c.firstPicks) diaper.DropTheDiaper();

        EXPECT_TRUE(diaper.PickTheDiaper(hand));
        EXPECT_TRUE(diaper.isPicked);
        EXPECT_EQ(diaper.gameObject().parent(), &hand);
        EXPECT_EQ(diaper.gameObject().layer(), kCarriedLayer);
        EXPECT_TRUE(diaper.physicsBody->isKinematic());
        diaper.DropTheDiaper();
        EXPECT_TRUE(diaper.PickTheDiaper(hand));
        // The event was started by the first attempt only.
        const Story all = house.Story();
        if (c.level == 2) {
            EXPECT_EQ(std::count(all.begin(), all.end(), "superNatural"), 1);
        }
        // Level three's event moved the step on once; the later picks report nothing.
        if (c.level == 3) {
            EXPECT_EQ(house.script().step(), kLevelThreeDiaperEventStep + 1);
        }
        EXPECT_EQ(std::count(all.begin(), all.end(), "PickingItem"), c.firstPicks ? 3 : 2);
    }
}

// Carried, the diaper is pulled back towards its hold pose every physics step; the bottle,
// once its pick-up tween is over, stays wherever it is put.
TEST(CarryableItems, OnlyTheDiaperKeepsReturningToItsHoldPose) {
    for (const bool isDiaper : {true, false}) {
        SCOPED_TRACE(isDiaper ? "diaper" : "bottle");
        TestLevel house(1);
        Items items = SpawnItems(house);
        GameObject& item = isDiaper ? items.diaper->gameObject() : items.bottle->gameObject();
        const Vec3 hold =
            isDiaper ? items.diaper->holdLocalPosition : items.bottle->holdLocalPosition;
        if (isDiaper)
            items.diaper->PickTheDiaper(house.HoldPoint("diaperPos"));
        else
            items.bottle->PickTheBottle(house.HoldPoint("milkBottlePos"));
        house.world.Advance(1.0);
        EXPECT_TRUE(NearlyEqual(item.localPosition(), hold, 5e-3f));

        const Vec3 knocked = hold + Vec3(0.3f, 0, 0);
        item.SetLocalPosition(knocked);
        house.world.Advance(1.0);
        if (isDiaper) {
            EXPECT_TRUE(NearlyEqual(item.localPosition(), hold, 5e-3f));
            EXPECT_TRUE(NearlyEqual(item.localEulerAngles(), items.diaper->holdLocalEuler, 0.5f));
        } else {
            EXPECT_TRUE(NearlyEqual(item.localPosition(), knocked, 1e-4f));
        }
    }
}

// A dropped item falls still attached to the hand, so it follows the player until it first
// touches something; from then on it lies where it fell.
TEST(CarryableItems, DroppedItemFollowsTheHandUntilItsFirstContact) {
    for (const char* kind : {"bottle", "diaper"}) {
        SCOPED_TRACE(kind);
        TestLevel house(1);
        Items items = SpawnItems(house);
        const bool isBottle = std::string(kind) == "bottle";
        GameObject& item = isBottle ? items.bottle->gameObject() : items.diaper->gameObject();
        GameObject& hand = house.HoldPoint(isBottle ? "milkBottlePos" : "diaperPos");
        if (isBottle)
            items.bottle->PickTheBottle(hand);
        else
            items.diaper->PickTheDiaper(hand);
        house.world.Advance(1.0);
        const float heldHeight = item.position().y;

        if (isBottle)
            items.bottle->DropTheBottle();
        else
            items.diaper->DropTheDiaper();
        EXPECT_EQ(item.layer(), kItemLayer);
        house.world.Advance(0.25);  // past the diaper's last hold-pose tweens
        EXPECT_LT(item.position().y, heldHeight - 0.03f);  // falling
        EXPECT_EQ(item.parent(), &hand);
        // The player walks 0.6 m to the side while the item is in the air.
        const float xBefore = item.position().x;
        for (int i = 0; i < 6; ++i) {
            house.body->SetPosition(house.body->position() + Vec3(0.1f, 0, 0));
            house.world.Frame(kFrame);
        }
        EXPECT_NEAR(item.position().x - xBefore, 0.6f, 0.05f);

        house.world.Advance(1.5);  // landed on the floor
        EXPECT_EQ(item.parent(), nullptr);
        const Vec3 landed = item.position();
        EXPECT_LT(landed.y, 0.2f);
        house.body->SetPosition(house.body->position() + Vec3(2, 0, 0));
        house.world.Advance(0.5);
        EXPECT_TRUE(NearlyEqual(item.position(), landed, 0.02f));
    }
}

// Dropped onto what it is held over (a shelf, the changing desk), the diaper touches it at once;
// it then lies there, and the hold-pose tweens of its last carried steps do not carry it off.
TEST(CarryableItems, DiaperDroppedOntoSomethingStaysWhereItFalls) {
    TestLevel house(1);
    Items items = SpawnItems(house);
    GameObject& diaper = items.diaper->gameObject();
    items.diaper->PickTheDiaper(house.HoldPoint("diaperPos"));
    house.world.Advance(1.0);
    const Vec3 held = diaper.position();
    GameObject& shelf = house.world.CreateObject("Shelf");
    shelf.SetPosition(held - Vec3(0, 0.1f, 0));  // its top meets the diaper's bottom
    shelf.AddComponent<BoxCollider>().SetSize({0.6f, 0.04f, 0.6f});
    house.world.Frame(kFrame);

    items.diaper->DropTheDiaper();
    house.world.Advance(1.0);
    EXPECT_EQ(diaper.parent(), nullptr);
    EXPECT_LT(glm::distance(diaper.position(), held), 0.1f);
}

TEST(MilkBottleHandler, ContactBeforeItsFirstPickUpLeavesItAsPlaced) {
    TestLevel house(1);
    GameObject& shelf = house.world.CreateObject("Shelf");
    MilkBottleHandler& bottle =
        SpawnItem<MilkBottleHandler>(house.world, "MilkBottle", {0, 0.3f, 1});
    bottle.gameObject().SetParent(&shelf, true);
    house.world.Advance(1.0);  // falls onto the floor and touches it
    EXPECT_LT(bottle.gameObject().position().y, 0.1f);
    EXPECT_EQ(bottle.gameObject().parent(), &shelf);
    EXPECT_EQ(bottle.physicsBody, nullptr);
}

TEST(MagicOrbHandler, NotInteractableWandIgnoresThePickThenPicksOnceAllowed) {
    TestLevel house(3);
    MagicOrbHandler& wand = *SpawnItems(house).wand;
    GameObject& hand = house.HoldPoint("magicWandPos");
    const Vec3 placed = wand.gameObject().position();
    house.trace.Clear();
    wand.PickTheWand(hand);
    house.world.Advance(0.3);
    EXPECT_FALSE(wand.isPicked);
    EXPECT_EQ(wand.gameObject().parent(), nullptr);
    EXPECT_EQ(wand.gameObject().layer(), kItemLayer);
    EXPECT_TRUE(NearlyEqual(wand.gameObject().position(), placed));
    EXPECT_TRUE(house.Story().empty());

    wand.isInteractable = true;  // the level three script allows it
    wand.PickTheWand(hand);
    EXPECT_TRUE(wand.isPicked);
    EXPECT_EQ(wand.gameObject().parent(), &hand);
    EXPECT_EQ(wand.gameObject().layer(), kCarriedLayer);
    house.world.Advance(0.2);
    EXPECT_TRUE(NearlyEqual(wand.gameObject().localPosition(), wand.holdLocalPosition, 1e-3f));
    EXPECT_EQ(house.Story(), (Story{"PickingItem", "(3,1)"}));
}

}  // namespace
}  // namespace lh
