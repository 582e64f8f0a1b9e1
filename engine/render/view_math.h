#pragma once
// World (left-handed, Y up, X right, Z forward) to GL clip space. This is the one place the
// handedness changes: the view matrix flips Z, so the camera looks down +Z in the world while
// GL's eye space looks down -Z, and +X stays on the right of the picture.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/frame_data.h"

namespace lh::view_math {

// World -> GL eye space for a camera at `position` with world rotation `rotation`.
glm::mat4 ViewMatrix(glm::vec3 position, const glm::quat& rotation);
// GL perspective projection (clip z in [-w, w]); `aspect` is width / height.
glm::mat4 ProjectionMatrix(float fovYDegrees, float aspect, float nearPlane, float farPlane);
// Projection * view for a camera.
glm::mat4 ViewProjection(const CameraData& camera, float aspect);

// Normalised device coordinates (x right, y up, each in [-1, 1] when on screen) of a world
// point; w <= 0 (behind the camera) is reported through `inFront`.
glm::vec3 WorldToNdc(const glm::mat4& viewProjection, glm::vec3 world, bool* inFront = nullptr);

}  // namespace lh::view_math
