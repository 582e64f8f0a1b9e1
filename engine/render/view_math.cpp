/*
 * Builds the camera's view and projection matrices and projects world points with their product,
 * which takes a point to eye space first and to clip space second.
 */
#include "engine/render/view_math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace lh::view_math {

glm::mat4 ViewMatrix(glm::vec3 position, const glm::quat& rotation) {
    // Inverse of the camera's rigid transform, then mirror Z into GL's eye space.
    const glm::mat3 rt = glm::transpose(glm::mat3_cast(glm::normalize(rotation)));
    glm::mat4 view(rt);
    // The inverse of "rotate, then move" has to rotate the move too. An unrotated camera at z = -5
    // puts the origin at z = +5 here and at -5 after the flip, in front of the eye.
    view[3] = glm::vec4(-(rt * position), 1.0f);
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flipZ * view;
}

glm::mat4 ProjectionMatrix(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveRH_NO(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
}

glm::mat4 ViewProjection(const CameraData& camera, float aspect) {
    return ProjectionMatrix(camera.fovYDegrees, aspect, camera.nearPlane, camera.farPlane) *
           ViewMatrix(camera.position, camera.rotation);
}

glm::vec3 WorldToNdc(const glm::mat4& viewProjection, glm::vec3 world, bool* inFront) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    if (inFront) *inFront = clip.w > 0.0f;
    // Avoids dividing by zero; a negative w is still divided and comes out mirrored.
    if (clip.w == 0.0f) return glm::vec3(0.0f);
    return glm::vec3(clip) / clip.w;
}

}  // namespace lh::view_math
