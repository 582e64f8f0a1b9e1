#include "engine/render/view_math.h"

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/render/mesh_gen.h"

namespace lh {
namespace {

using view_math::ViewProjection;
using view_math::WorldToNdc;

CameraData Camera(glm::vec3 at, glm::vec3 euler) {
    CameraData c;
    c.position = at;
    c.rotation = QuatFromEuler(euler);
    c.fovYDegrees = 60.0f;
    return c;
}

TEST(ViewMath, IdentityCameraLooksDownZWithXRightAndYUp) {
    const glm::mat4 vp = ViewProjection(Camera({0, 0, 0}, {0, 0, 0}), 16.0f / 9.0f);
    const struct {
        glm::vec3 world;
        int xSign, ySign;  // expected side of the screen: -1, 0 (centre) or +1
    } cases[] = {
        {{0, 0, 5}, 0, 0}, {{1, 0, 5}, 1, 0},   {{-1, 0, 5}, -1, 0},
        {{0, 1, 5}, 0, 1}, {{0, -1, 5}, 0, -1}, {{1, 1, 5}, 1, 1},
    };
    for (const auto& c : cases) {
        bool front = false;
        const glm::vec3 ndc = WorldToNdc(vp, c.world, &front);
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        EXPECT_TRUE(front);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
        if (c.xSign == 0)
            EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
        else
            EXPECT_GT(ndc.x * c.xSign, 0.1f);
        if (c.ySign == 0)
            EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
        else
            EXPECT_GT(ndc.y * c.ySign, 0.1f);
    }
    bool front = true;
    WorldToNdc(vp, {0, 0, -5}, &front);
    EXPECT_FALSE(front) << "-Z is behind the camera";
    // Nearer points get smaller depth.
    EXPECT_LT(WorldToNdc(vp, {0, 0, 2}).z, WorldToNdc(vp, {0, 0, 8}).z);
}

TEST(ViewMath, EulerAnglesTurnTheViewTheWorldWay) {
    const struct {
        glm::vec3 euler;
        glm::vec3 nowCentred;  // a point that lands mid-screen after the turn
        glm::vec3 nowOnRight;  // a point that lands on the right half
    } cases[] = {
        {{0, 90, 0}, {5, 0, 0}, {5, 0, -1}},  // yaw right: +X ahead, -Z to the right
        {{0, -90, 0}, {-5, 0, 0}, {-5, 0, 1}},
        {{90, 0, 0}, {0, -5, 0}, {1, -5, 0}},  // pitch down: the floor ahead
        {{0, 180, 0}, {0, 0, -5}, {-1, 0, -5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y);
        const glm::mat4 vp = ViewProjection(Camera({0, 0, 0}, c.euler), 1.0f);
        const glm::vec3 centred = WorldToNdc(vp, c.nowCentred);
        EXPECT_NEAR(centred.x, 0.0f, 1e-4f);
        EXPECT_NEAR(centred.y, 0.0f, 1e-4f);
        bool front = false;
        EXPECT_GT(WorldToNdc(vp, c.nowOnRight, &front).x, 0.1f);
        EXPECT_TRUE(front);
    }
    // Roll then pitch then yaw: yaw 90 after pitch 30 leaves the view pointing +X and down.
    const glm::vec3 forward = QuatFromEuler({30, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_GT(forward.x, 0.8f);
    EXPECT_LT(forward.y, -0.4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

TEST(ViewMath, CameraPositionIsSubtracted) {
    const glm::mat4 vp = ViewProjection(Camera({10, 2, -3}, {0, 0, 0}), 1.0f);
    const glm::vec3 ndc = WorldToNdc(vp, {10, 2, 4});
    EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
    EXPECT_GT(WorldToNdc(vp, {11, 2, 4}).x, 0.0f);
}

// The generated meshes' front faces must come out counter-clockwise on screen, which is what
// the renderer culls by (glFrontFace(GL_CCW)).
TEST(ViewMath, FacesTowardTheCameraAreCounterClockwiseOnScreen) {
    const glm::vec3 eye{-2, 0, -5};
    const glm::mat4 vp = ViewProjection(Camera(eye, {0, 20, 0}), 1.0f);
    const MeshData box = mesh_gen::Box(glm::vec3(1.0f));
    int front = 0, back = 0;
    for (std::size_t t = 0; t < box.indices.size(); t += 3) {
        glm::vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = WorldToNdc(vp, box.positions[box.indices[t + k]]);
        const float signedArea =
            (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        const glm::vec3 a = box.positions[box.indices[t]];
        const bool facesCamera = glm::dot(box.normals[box.indices[t]], eye - a) > 0.0f;
        if (facesCamera) {
            EXPECT_GT(signedArea, 0.0f) << "triangle " << t / 3;
            ++front;
        } else {
            EXPECT_LT(signedArea, 0.0f) << "triangle " << t / 3;
            ++back;
        }
    }
    EXPECT_EQ(front, 4);  // from front-left the -Z and -X faces show
    EXPECT_EQ(back, 8);
}

}  // namespace
}  // namespace lh
