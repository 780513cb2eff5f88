/*
 * Turns Euler angles in degrees into a quaternion and back; both directions rely on the same
 * rotation order, so it can only change in both at once.
 */
#include <Engine/Math.h>

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Quaternion FromEulerDegrees(Vector3 degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& q) {
    // Inverse of FromEulerDegrees (y * x * z order).
    const Matrix4 m = glm::mat4_cast(q);
    const float sx = -m[2][1];
    float x, y, z;
    if (sx > 0.9999f || sx < -0.9999f) {
        // Close to x = ±90 degrees, y and z turn about the same axis, so z is set to 0 and y takes
        // the whole turn.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    Vector3 deg = glm::degrees(Vector3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.f) deg[i] += 360.f;
        // A tiny negative angle plus 360 can round to exactly 360, which becomes 0 here.
        if (deg[i] >= 360.f) deg[i] -= 360.f;
    }
    return deg;
}

}  // namespace Engine
