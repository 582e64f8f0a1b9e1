#pragma once
// The fixture of the tests that draw: a fixed-size GLES 3.0 window without vsync and a Renderer
// on it. Without a display (plain ctest on a headless box) the test skips; scripts/test runs it
// under xvfb-run with Mesa. A derived SetUp calls GlFixture::SetUp first and returns when
// IsSkipped() or HasFatalFailure().
#include <string>

#include <gtest/gtest.h>

#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

namespace lh {

class GlFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 360;

    void SetUp() override {
        GlWindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        o.resizable = false;
        std::string error;
        if (!window_.Create(o, &error)) GTEST_SKIP() << "no GLES 3.0 window: " << error;
        ASSERT_TRUE(renderer_.Init(window_.window(), &error)) << error;
    }
    void TearDown() override { renderer_.Shutdown(); }

    GlWindow window_;
    Renderer renderer_;
};

}  // namespace lh
