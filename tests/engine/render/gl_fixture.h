#pragma once
// The fixture of the tests that draw: a fixed-size GLES 3.0 window without vsync and a Renderer
// on it. Without a display (plain ctest on a headless box) the test skips; scripts/test runs it
// under xvfb-run with Mesa. A derived SetUp calls GlFixture::SetUp first and returns when
// IsSkipped() or HasFatalFailure().
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

namespace lh {

// A picture as tightly packed RGBA8 rows, top row first.
struct RgbaImage {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    glm::vec3 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Mean colour of a square around (cx, cy), clipped to the picture.
    glm::vec3 Mean(int cx, int cy, int half) const {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = std::max(0, cy - half); y < std::min(h, cy + half); ++y)
            for (int x = std::max(0, cx - half); x < std::min(w, cx + half); ++x, ++n)
                sum += At(x, y);
        return n ? sum / static_cast<float>(n) : sum;
    }
};

// Opens a fixed-size window without vsync for a test that draws. False (with the reason) when
// there is no display to open it on; the test then skips.
inline bool OpenTestWindow(GlWindow& window, int width, int height, std::string* error) {
    GlWindowOptions o;
    o.width = width;
    o.height = height;
    o.vsync = false;
    o.resizable = false;
    return window.Create(o, error);
}

class GlFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 360;

    void SetUp() override {
        std::string error;
        if (!OpenTestWindow(window_, kWidth, kHeight, &error))
            GTEST_SKIP() << "no GLES 3.0 window: " << error;
        ASSERT_TRUE(renderer_.Init(window_.window(), &error)) << error;
    }
    void TearDown() override { renderer_.Shutdown(); }

    GlWindow window_;
    Renderer renderer_;
};

}  // namespace lh
