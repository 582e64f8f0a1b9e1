// Each care task shows a moment in the real level scene: the bottle at the baby's mouth for a
// moment after a feed, a line for the feed, the fresh diaper, the desk and the cot, and the
// blanket while the baby sleeps in the cot, gone when it is picked up; a line on the sofa.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/animator.h"
#include "engine/core/trace.h"
#include "game/baby/baby_controller.h"
#include "game/baby/particle_effect.h"
#include "game/player/player_view.h"
#include "game/screens/care_moments.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh {
namespace {

class CareMomentsTest : public test::SceneTest {
protected:
    std::string LastCaption() {
        const auto lines = trace.Of("caption");
        return lines.empty() ? "" : lines.back()["text"].get<std::string>();
    }
    TraceRecorder trace;
};

TEST_F(CareMomentsTest, EachCareTaskShowsAMoment) {
    Load(1);
    GameObject& babyObject = Find("Baby");
    auto& baby = *babyObject.GetComponent<BabyController>();
    GameObject& bottle = Find("FeedingBottle");
    GameObject& blanket = Find("Blanket");
    EXPECT_FALSE(bottle.activeSelf());
    EXPECT_FALSE(blanket.activeSelf());

    baby.eatingFoodParticlesSystem->Play();
    Run(2);
    EXPECT_TRUE(bottle.activeSelf()) << "the bottle at the mouth";
    EXPECT_EQ(LastCaption(), CareMoments::kFeedLine);
    world.Advance(CareMoments::kBottleSeconds + 0.1);
    EXPECT_FALSE(bottle.activeSelf()) << "only for a moment";
    baby.eatingFoodParticlesSystem->Play();  // fed again, then picked up at once
    Run(2);
    ASSERT_TRUE(bottle.activeSelf());
    baby.isPicked = true;
    Run(1);
    EXPECT_FALSE(bottle.activeSelf()) << "the bottle is not carried off with the baby";
    baby.isPicked = false;

    struct Step {
        const char* what;
        std::function<void()> act;
        const char* line;
        bool blanket;
    } steps[] = {
        {"laid on the desk", [&] { baby.ActivateAState("LayOnChangeDesk"); },
         CareMoments::kDeskLine, false},
        {"a fresh diaper", [&] { baby.changingDiaperParticlesSystem->Play(); },
         CareMoments::kDiaperLine, false},
        // The cot sets its state directly, the desk's stays on as the game leaves it.
        {"in the cot", [&] { baby.animationStateMachine->SetBool("SleepOnBed", true); },
         CareMoments::kCotLine, true},
        {"picked up", [&] { baby.isPicked = true; }, CareMoments::kCotLine, false},
    };
    baby.animationStateMachine->SetEnabled(true);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Run(2);
        EXPECT_EQ(LastCaption(), s.line);
        EXPECT_EQ(blanket.activeSelf(), s.blanket);
    }

    // Sitting down to watch TV says so, once for each time the player sits.
    Interact& player = *PlayerViewInteract();
    player.isSeated = true;
    Run(2);
    EXPECT_EQ(LastCaption(), CareMoments::kSofaLine);
    const size_t said = trace.Of("caption").size();
    Run(10);
    EXPECT_EQ(trace.Of("caption").size(), said) << "not again while seated";
    player.isSeated = false;
    Run(2);
    player.isSeated = true;
    Run(2);
    EXPECT_EQ(trace.Of("caption").size(), said + 1);
}

}  // namespace
}  // namespace lh
