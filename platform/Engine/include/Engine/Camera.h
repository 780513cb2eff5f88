#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>
#include <Engine/Ray.h>

#include <vector>

namespace Engine {

// A camera looking along its object's forward axis (+z), with its up along the object's up.
// Screen coordinates are pixels of the runtime's Screen with the origin at the bottom left;
// viewport coordinates run from (0, 0) at the bottom left to (1, 1) at the top right. The z of a
// screen or viewport point is the depth: the distance in world units in front of the camera,
// measured along its forward axis. Points behind the camera come out with a negative depth.
class Camera : public Behaviour {
public:
    ~Camera() override;

    // The first enabled camera (on an active object) tagged "MainCamera", in the order they were
    // enabled; null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    // The camera a renderer is drawing with while it draws (see RenderingScope); the main camera
    // at any other time, or when the one being drawn with has gone.
    static Camera* current();

    // Marks a camera as the one being drawn with for the scope's life; scopes may nest, each
    // restoring the one before it.
    class RenderingScope {
    public:
        explicit RenderingScope(Camera& camera);
        ~RenderingScope();
        RenderingScope(const RenderingScope&) = delete;
        RenderingScope& operator=(const RenderingScope&) = delete;

    private:
        Ref<Camera> previous_;
        bool hadPrevious_;
    };

    float fieldOfView() const { return fieldOfView_; }  // vertical, in degrees
    void SetFieldOfView(float degrees);                 // between 0 and 180, exclusive
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float value);  // above zero and below the far plane
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float value);  // beyond the near plane
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; }  // half the view's height
    void SetOrthographicSize(float value);                        // above zero

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // the screen's width over its height

    // Matrices for a renderer: the view matrix looks down -z as graphics interfaces expect.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    // The ray from the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ScreenPointToRay(Vector2 position) const { return ScreenPointToRay(Vector3(position, 0.f)); }
    Ray ViewportPointToRay(Vector3 position) const;

    void OnEnable() final;
    void OnDisable() final;

private:
    float fieldOfView_ = 60.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.f;
};

}  // namespace Engine
