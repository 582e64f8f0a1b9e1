/*
 * Feeds buttons and axes from several sources into the virtual input and checks what is read back.
 * Each check follows Input::BeginFrame, which turns whatever was set since the previous call into
 * this frame's edges and held values.
 */
#include <gtest/gtest.h>

#include "engine/input/virtual_input.h"

namespace lh {
namespace {

TEST(Input, ButtonEdgesHoldForOneFrame) {
    InputScope input;  // no feed of another test
    Input::SetButton(InputSource::Script, "Jump", true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::SetButton(InputSource::Script, "Jump", false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
}

TEST(Input, PressAndReleaseBetweenFramesStillCounts) {
    InputScope input;  // no feed of another test
    Input::SetButton(InputSource::Touch, "Sprint", true);
    // Both calls fall before one BeginFrame, so the press shows in the first frame and the release
    // waits for the second; keeping just the latest state would lose a quick tap.
    Input::SetButton(InputSource::Touch, "Sprint", false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonDown("Sprint"));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonUp("Sprint"));
}

TEST(Input, SourcesCombineAndAxesHold) {
    InputScope input;  // no feed of another test
    Input::SetAxis(InputSource::Keyboard, "Vertical", 0.5f);
    Input::SetAxis(InputSource::Touch, "Vertical", -0.8f);
    Input::BeginFrame();
    // -0.8 is further from zero than 0.5; a sum would read -0.3 and a plain maximum 0.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.8f);
    Input::SetAxis(InputSource::Touch, "Vertical", 0);
    Input::BeginFrame();
    // The zero was set last yet does not win over the keyboard's 0.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
    // A button held by two sources stays down until both let go.
    Input::SetButton(InputSource::Keyboard, "Jump", true);
    Input::SetButton(InputSource::Gamepad, "Jump", true);
    Input::BeginFrame();
    Input::SetButton(InputSource::Keyboard, "Jump", false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    // A name no source has set reads as zero.
    EXPECT_EQ(Input::GetAxis("Unknown"), 0.0f);
}

}  // namespace
}  // namespace lh
