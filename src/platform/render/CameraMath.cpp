/*
 * Builds the view matrix by inverting the camera's world pose, and the projection from limited
 * inputs.
 */
#include "platform/render/CameraMath.h"
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace CameraMath {
Matrix4 View(Vector3 position, Quaternion rotation) {
    Matrix4 world = glm::translate(Matrix4(1.f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

Matrix4 Projection(float fov, float aspect, float nearClip, float farClip) {
    // Keeps the depth range from collapsing: near 0 and far 0 become 0.001 and 0.001001.
    nearClip = std::max(nearClip, 0.001f);
    farClip = std::max(farClip, nearClip * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(Mathf::Clamp(fov, 1.f, 179.f)),
                                 std::max(aspect, 1e-3f), nearClip, farClip);
}
} // namespace CameraMath
