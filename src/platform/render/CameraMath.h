#pragma once
#include "platform/core/Math.h"

// View and projection for our left-handed world (camera looks along its
// +Z, +X right, +Y up). Clip depth is -w..w as in desktop GL and GLES.
namespace CameraMath {
Matrix4 View(Vector3 position, Quaternion rotation);
Matrix4 Projection(float verticalFovDegrees, float aspect, float nearClip, float farClip);
} // namespace CameraMath
