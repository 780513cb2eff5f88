/*
 * Keeps the enabled cameras in one static list and converts points between world space, the
 * viewport (0 to 1 across the view) and screen pixels. OnEnable and OnDisable maintain the list,
 * main() searches it by tag, and current() prefers the camera of the innermost live
 * RenderingScope. The screen conversions scale by the runtime's screen size and go through the
 * viewport ones, and the rays are built on ViewportToWorldPoint. In these conversions z is the
 * distance ahead of the camera in world units, not a normalised depth.
 */
#include <Engine/Camera.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace Engine {
namespace {

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Held weakly: a camera destroyed while it is being drawn with stops being the current one.
struct Rendering {
    Ref<Camera> camera;
    bool active = false;
};

Rendering& BeingRendered() {
    static Rendering rendering;
    return rendering;
}

// Keeps the order of the remaining cameras, which main() depends on, and does nothing for a camera
// that is not listed.
void Forget(Camera* camera) {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

// A point on the camera's own plane has no projection; nudge it just in front.
float SafeDepth(float z) {
    constexpr float kMin = 1e-7f;
    // The sign is kept, so -1e-9 becomes -1e-7, while exactly 0 becomes +1e-7.
    return std::fabs(z) < kMin ? (z < 0.f ? -kMin : kMin) : z;
}

}  // namespace

// Covers a camera destroyed without OnDisable having run, which would otherwise leave a dangling
// pointer in the list.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { Forget(this); }

// Among several tagged cameras the one enabled first wins; disabling and enabling it again moves
// it to the back.
Camera* Camera::main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->sceneObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

// This is the live list: enabling or disabling a camera while looping over it can invalidate the
// iterators.
const std::vector<Camera*>& Camera::allCameras() { return EnabledCameras(); }

Camera* Camera::current() {
    const Rendering& rendering = BeingRendered();
    if (rendering.active) {
        if (Camera* camera = rendering.camera.Get()) return camera;
    }
    return main();
}

// Saves what was current before replacing it, so scopes can nest; they must end in the reverse
// order of their creation.
Camera::RenderingScope::RenderingScope(Camera& camera)
    : previous_(BeingRendered().camera), hadPrevious_(BeingRendered().active) {
    BeingRendered() = Rendering{Ref<Camera>(camera), true};
}

Camera::RenderingScope::~RenderingScope() { BeingRendered() = Rendering{previous_, hadPrevious_}; }

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(degrees > 0.f && degrees < 180.f))
        throw std::invalid_argument("Camera field of view must lie between 0 and 180 degrees");
    fieldOfView_ = degrees;
}

void Camera::SetNearClipPlane(float value) {
    // Checked against the present far plane, so the order of calls matters: going from 0.3..1000
    // to 2000..5000 needs the far plane set first.
    if (!(value > 0.f && value < far_))
        throw std::invalid_argument("Camera near plane must lie between 0 and the far plane");
    near_ = value;
}

void Camera::SetFarClipPlane(float value) {
    if (!(value > near_) || !std::isfinite(value))
        throw std::invalid_argument("Camera far plane must lie beyond the near plane");
    far_ = value;
}

void Camera::SetOrthographicSize(float value) {
    if (!(value > 0.f) || !std::isfinite(value))
        throw std::invalid_argument("Camera orthographic size must be above zero");
    orthographicSize_ = value;
}

int Camera::pixelWidth() const { return Runtime::Current().screen().width; }
int Camera::pixelHeight() const { return Runtime::Current().screen().height; }

float Camera::aspect() const {
    const Screen& screen = Runtime::Current().screen();
    return screen.width > 0 && screen.height > 0
               ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
               : 1.f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The camera's own frame (position and rotation, its scale plays no part), turned to look down -z.
    const Matrix4 frame =
        glm::translate(Matrix4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    // After the flip a point 5 units ahead has z = -5, whereas the viewport conversions below work
    // with +5.
    return glm::scale(Matrix4(1.f), Vector3(1.f, 1.f, -1.f)) * glm::inverse(frame);
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic_) {
        return glm::ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_,
                          orthographicSize_, near_, far_);
    }
    return glm::perspective(glm::radians(fieldOfView_), a, near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 local = glm::inverse(transform().rotation()) * (position - transform().position());
    const float a = aspect();
    Vector2 ndc;
    if (orthographic_) {
        ndc = Vector2(local.x / (orthographicSize_ * a), local.y / orthographicSize_);
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
        const float z = SafeDepth(local.z);
        // With a 90 degree view and aspect 1, local (1, 0, 2) gives ndc x = 1 / (2 * 1) = 0.5, so
        // viewport x = 0.75. The z returned is the depth before the nudge, negative behind the
        // camera.
        ndc = Vector2(local.x / (z * tanHalf * a), local.y / (z * tanHalf));
    }
    return Vector3((ndc + 1.f) * 0.5f, local.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const Vector2 ndc = Vector2(position) * 2.f - 1.f;
    const float a = aspect();
    Vector3 local;
    if (orthographic_) {
        local = Vector3(ndc.x * orthographicSize_ * a, ndc.y * orthographicSize_, position.z);
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
        // Undoes the division by depth: viewport x = 0.75 at depth 2 gives ndc 0.5 and local x =
        // 0.5 * 1 * 2 = 1. At depth 0 every x and y lands on the camera's own position.
        local = Vector3(ndc.x * tanHalf * a * position.z, ndc.y * tanHalf * position.z, position.z);
    }
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Vector3 v = WorldToViewportPoint(position);
    return Vector3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    return ViewportToWorldPoint(
        Vector3(w > 0.f ? position.x / w : 0.f, h > 0.f ? position.y / h : 0.f, position.z));
}

// The ray starts on the near plane, not at the camera, and the given z is ignored.
Ray Camera::ViewportPointToRay(Vector3 position) const {
    const Vector3 onNear = ViewportToWorldPoint(Vector3(position.x, position.y, near_));
    if (orthographic_) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    return ViewportPointToRay(Vector3(w > 0.f ? position.x / w : 0.f, h > 0.f ? position.y / h : 0.f, 0.f));
}

}  // namespace Engine
