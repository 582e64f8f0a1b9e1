// The chair, the changing desk and the bed take the carried baby out of the player's arms: one
// placement, three sets of constants, and the desk's and the bed's reports.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/baby/baby_builder.h"
#include "game/baby/baby_controller.h"
#include "game/household/baby_bed_handler.h"
#include "game/household/baby_chair_handler.h"
#include "game/household/changing_desk_handler.h"
#include "tests/game/fixtures/test_level.h"

namespace lh {
namespace {

using test::TestLevel;
using Story = std::vector<std::string>;

constexpr int kBabyInteractLayer = 9;  // distinct from the baby's own layers, to see the move
constexpr int kFurnitureAfterLayer = 5;

enum class Furniture { Chair, Desk, Bed };

// The result serves as the furniture object's name and as the label of a failing case. The default
// branch covers the bed, so each value of the enum returns a string.
const char* Name(Furniture f) {
    switch (f) {
        case Furniture::Chair: return "BabyChair";
        case Furniture::Desk: return "ChangingDesk";
        default: return "BabyBed";
    }
}

// One house with a baby and a single piece of furniture. The tests call Carry, then Place, and
// read the outcome from the trace, the animator or the objects. The world inside `house` holds
// what the two pointers refer to, so they are good only as long as the Nursery lives.
struct Nursery {
    TestLevel house;
    BabyController* baby = nullptr;
    GameObject* furniture = nullptr;

    // The handler's layers are filled in before the first frame runs, so no frame sees them unset.
    // The furniture starts on layer 8, which differs from both test layers, so a later change of
    // layer shows.
    Nursery(int level, Furniture kind, Vec3 furnitureAt = {0, 0, 3}) : house(level) {
        BabyBuildSettings settings;
        settings.position = {0, 0.5f, 1};
        baby = BuildBaby(house.world, settings).GetComponent<BabyController>();
        furniture = &house.world.CreateObject(Name(kind));
        furniture->SetPosition(furnitureAt);
        furniture->SetLayer(8);
        furniture->AddComponent<BoxCollider>().SetSize({0.6f, 0.8f, 0.6f});
        switch (kind) {
            case Furniture::Chair: Setup(furniture->AddComponent<BabyChairHandler>()); break;
            case Furniture::Desk: Setup(furniture->AddComponent<ChangingDeskHandler>()); break;
            case Furniture::Bed: Setup(furniture->AddComponent<BabyBedHandler>()); break;
        }
        house.world.Frame(test::kFrame);
        // The parameter hides the member of the same name, hence `this->`. Place reads the member
        // to choose its handler.
        this->kind = kind;
    }
    // A template because the three handlers are set up through the same two field names; no shared
    // base class is needed here.
    template <class Handler>
    void Setup(Handler& h) {
        h.interactLayer = kBabyInteractLayer;
        h.afterPuttingBabyLayer = kFurnitureAfterLayer;
    }
    // Place expects a carried baby, so this comes first. The 0.3 seconds let the lift run on
    // before the check. A failed ASSERT leaves only this function, and the calling test goes on.
    void Carry() {
        baby->PickupTheBaby(house.HoldPoint("babyPos"));
        house.world.Advance(0.3);
        ASSERT_TRUE(baby->isPicked);
    }
    // Each handler has its own name for the same action. The lookup finds its component because
    // the constructor added the one that belongs to `kind`.
    void Place() {
        switch (kind) {
            case Furniture::Chair:
                furniture->GetComponent<BabyChairHandler>()->PutDownTheBaby(*baby);
                break;
            case Furniture::Desk:
                furniture->GetComponent<ChangingDeskHandler>()->PutBabyOnChangingDesk(*baby);
                break;
            case Furniture::Bed:
                furniture->GetComponent<BabyBedHandler>()->PutTheBabyInBed(*baby);
                break;
        }
    }
    // The names come out in the order of kBabyStateNames, so a caller comparing with a
    // hand-written list has to sort both.
    std::vector<std::string> TrueStates() const {
        std::vector<std::string> out;
        for (const char* name : kBabyStateNames)
            if (baby->animationStateMachine->GetBool(name)) out.push_back(name);
        return out;
    }
    // Level reports are the trace entries that start with a bracket, such as "(2,0)"; sounds such
    // as "PickingItem" are dropped. Order and repeats are kept, and front() needs every entry to
    // be non-empty.
    Story Reports() const {
        Story out;
        for (const std::string& s : house.Story())
            if (s.front() == '(') out.push_back(s);
        return out;
    }
    Furniture kind;
};

// Both placements are listed for each pair of furniture and level. Only the bed in level one
// changes its report the second time, from (2,0) to (5,0). The chair reports nothing, and neither
// does anything in level 0.
TEST(BabyFurniture, ReportsPerLevelOverTwoPlacements) {
    struct Case {
        Furniture kind;
        int level;
        Story reports;
    };
    const Case cases[] = {
        {Furniture::Bed, 1, {"(2,0)", "(5,0)"}},  // first bedtime, then the second one
        {Furniture::Bed, 2, {"(2,0)", "(2,0)"}},
        {Furniture::Bed, 3, {}},
        {Furniture::Desk, 1, {"(1,0)", "(1,0)"}},
        {Furniture::Desk, 2, {"(1,0)", "(1,0)"}},
        {Furniture::Desk, 3, {"(3,0)", "(3,0)"}},
        {Furniture::Chair, 1, {}},
        {Furniture::Chair, 2, {}},
        {Furniture::Chair, 3, {}},
        {Furniture::Bed, 0, {}},
        {Furniture::Desk, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " level " + std::to_string(c.level));
        // A fresh house for each case, so a first use in one row cannot count as the second in
        // another.
        Nursery n(c.level, c.kind);
        // The second round lifts the baby off the furniture it was just put on; the wait after
        // Place lets the longest tween, 0.15 s, finish first.
        for (int i = 0; i < 2; ++i) {
            n.Carry();
            n.Place();
            n.house.world.Advance(0.3);
        }
        EXPECT_EQ(n.Reports(), c.reports);
    }
}

TEST(BabyFurniture, PoseBooleansAfterPlacement) {
    struct Case {
        Furniture kind;
        std::vector<std::string> trueAfter;
    };
    // While carried a level script left "SitOnGround" on: the desk clears it, chair and bed
    // only add their own.
    const Case cases[] = {
        {Furniture::Chair, {"SitOnTable", "SitOnGround"}},
        {Furniture::Bed, {"SleepOnBed", "SitOnGround"}},
        {Furniture::Desk, {"LayOnChangeDesk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.kind));
        Nursery n(1, c.kind);
        n.Carry();
        EXPECT_TRUE(n.TrueStates().empty());  // the lift leaves "SitOnTable" off
        // Set by hand in place of a level script, and only after the lift, since the line above
        // expects every pose to be off.
        n.baby->animationStateMachine->SetBool("SitOnGround", true);
        n.Place();
        EXPECT_TRUE(n.baby->animationStateMachine->enabled());
        std::vector<std::string> expected = c.trueAfter;
        std::vector<std::string> got = n.TrueStates();
        // The table lists its names in reading order and TrueStates in its own, so both are sorted
        // and only the set of poses counts.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
    }
}

// Angle in degrees between two unit rotations, from twice the arc cosine of their dot product: a
// dot of about 0.707 gives 90. The absolute value is taken because q and -q are the same rotation,
// and the cap at 1 keeps rounding from turning acos into NaN.
float AngleBetween(const Quat& a, const Quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

// The rest pose is a fixed world pose: wherever the furniture stands, the baby ends at the same
// place, after that furniture's own tween time, set down in posed mode.
TEST(BabyFurniture, SetsTheBabyDownAtItsFixedWorldPoseInItsTweenTime) {
    struct Case {
        Furniture kind;
        float tweenSeconds;
        Vec3 furnitureAt;
    };
    // Each piece of furniture stands at two different places while the expected pose comes from
    // its handler, so a rest pose that followed the furniture would fail in at least one of them.
    const Case cases[] = {
        {Furniture::Chair, 0.15f, {0, 0, 3}}, {Furniture::Chair, 0.15f, {-4, 2, -1}},
        {Furniture::Desk, 0.1f, {0, 0, 3}},   {Furniture::Desk, 0.1f, {3, 0, 5}},
        {Furniture::Bed, 0.05f, {0, 0, 3}},   {Furniture::Bed, 0.05f, {1, 1, -6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " at x " + std::to_string(c.furnitureAt.x));
        Nursery n(2, c.kind, c.furnitureAt);
        Vec3 restPosition{0}, restEuler{0};
        // Only one of these three lookups succeeds, as the furniture carries a single handler.
        if (auto* h = n.furniture->GetComponent<BabyChairHandler>())
            restPosition = h->restPosition, restEuler = h->restEuler;
        if (auto* h = n.furniture->GetComponent<ChangingDeskHandler>())
            restPosition = h->restPosition, restEuler = h->restEuler;
        if (auto* h = n.furniture->GetComponent<BabyBedHandler>())
            restPosition = h->restPosition, restEuler = h->restEuler;
        n.Carry();
        // Cleared after the lift, so that the first entry checked below comes from Place and not
        // from picking the baby up.
        n.house.trace.Clear();
        n.Place();
        GameObject& baby = n.baby->gameObject();
        // No time has passed since Place: parent, layers, colliders and kinematic bodies must
        // change at once, and only the movement takes the tween time.
        EXPECT_EQ(baby.parent(), nullptr);
        EXPECT_FALSE(n.baby->isPicked);
        EXPECT_EQ(baby.layer(), kBabyInteractLayer);
        EXPECT_EQ(n.furniture->layer(), kFurnitureAfterLayer);
        EXPECT_TRUE(n.baby->bodyBoxCollider->enabled());
        for (Rigidbody* b : n.baby->ragdollBodies) EXPECT_TRUE(b->isKinematic());
        for (Collider* col : n.baby->limbColliders) EXPECT_TRUE(col->isTrigger());
        EXPECT_EQ(n.house.Story().front(), "PickingItem");

        // Half the tween first, 0.075 s for the chair, when the baby must still be over 5 cm away.
        // The other half follows with two frames to spare, so a tween that is too short or too
        // long fails.
        n.house.world.Advance(c.tweenSeconds * 0.5);
        EXPECT_GT(glm::length(baby.position() - restPosition), 0.05f) << "arrived too early";
        n.house.world.Advance(c.tweenSeconds * 0.5 + 2 * test::kFrame);
        EXPECT_TRUE(NearlyEqual(baby.position(), restPosition, 1e-3f));
        EXPECT_LT(AngleBetween(baby.rotation(), QuatFromEuler(restEuler)), 0.1f);
        n.house.world.Advance(1.0);  // posed: it stays there
        EXPECT_TRUE(NearlyEqual(baby.position(), restPosition, 1e-3f));
    }
}

}  // namespace
}  // namespace lh
