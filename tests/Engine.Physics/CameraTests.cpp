/*
 * Checks the camera's conversions between world, screen and viewport, the planes that its rays are
 * tested against, the choice of the main camera and the limits on its settings. MakeCamera builds
 * a tagged camera for these tests. The round-trip test sends points through the camera and
 * compares the result with the matrices and with the ray through the same pixel. Expected pixels
 * assume a portrait screen of 1080 by 1920 with y counted upwards from the bottom, until one test
 * turns it to landscape.
 */
#include <Engine/Camera.h>
#include <Engine/Plane.h>
#include <gmock/gmock.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;

namespace {

struct CameraTest : PhysicsTest {
    // Ten units up and back, looking down at 45 degrees.
    Camera& MakeCamera(Vector3 position = Vector3(0, 10, -10), Vector3 euler = Vector3(45, 0, 0)) {
        SceneObject& o = Object("camera", position);
        o.transform().SetLocalEulerAngles(euler);
        // Camera::main goes by this tag, so every camera made here is a candidate for it.
        o.SetTag("MainCamera");
        return o.AddComponent<Camera>();
    }
};

struct ViewCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};
// Lets GoogleTest print a case by its name when it fails.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraRoundTripTest, WorldToScreenAndBack) {
    const ViewCase& v = GetParam();
    Camera& camera = MakeCamera(v.position, v.euler);
    camera.SetOrthographic(v.orthographic);
    const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // The points lie in front of the camera in all three views. One behind it would fail the last
    // check below, which expects the ray to run towards the point.
    for (const Vector3 world : {Vector3(0.f), Vector3(1, 2, 3), Vector3(-4, 0.5f, 7), Vector3(3, -2, 20)}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3f);
        // The same point through the renderer's matrices lands on the same pixel.
        const Vector4 clip = viewProjection * Vector4(world, 1.f);
        // The divide by w gives normalised coordinates from -1 to 1. It matters for the
        // perspective views; in an orthographic one w is 1.
        const Vector2 ndc = Vector2(clip) / clip.w;
        // Maps -1..1 to 0..width, so that 0 becomes 540, the middle column. The next check does
        // the same with the height.
        EXPECT_NEAR(screen.x, (ndc.x + 1.f) * 0.5f * 1080.f, 0.05f);
        EXPECT_NEAR(screen.y, (ndc.y + 1.f) * 0.5f * 1920.f, 0.05f);
        // Depth is the distance in front of the camera along its view direction.
        EXPECT_NEAR(screen.z, glm::dot(world - v.position, camera.transform().forward()), 1e-3f);
        // The screen ray through that pixel passes through the point.
        const Ray ray = camera.ScreenPointToRay(Vector2(screen));
        const Vector3 toPoint = world - ray.origin;
        // The direction has unit length, so the length of the cross product is the point's
        // distance from the ray's line. The dot product below then rules out a point on that line
        // behind the origin.
        EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.f, 2e-3f);
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, CameraRoundTripTest,
    ::testing::Values(ViewCase{"LookingDown", false, Vector3(0, 10, -10), Vector3(45, 0, 0)},
                      ViewCase{"TurnedAndRolled", false, Vector3(3, 1, -8), Vector3(10, 30, 15)},
                      ViewCase{"Orthographic", true, Vector3(0, 10, -10), Vector3(45, 0, 0)}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ScreenEdgesFollowTheFieldOfViewAndTheScreenShape) {
    Camera& camera = MakeCamera(Vector3(0.f), Vector3(0.f));  // at the origin, looking along +z
    // Half of the default 60 degree field of view, which is measured vertically. At depth 10 the
    // view reaches 10 * tan 30, about 5.77 units, above and below the centre.
    const float tanHalf = std::tan(glm::radians(30.f));
    const float aspect = 1080.f / 1920.f;
    ExpectNear(camera.WorldToScreenPoint(Vector3(0, 0, 10)), Vector3(540, 960, 10));
    ExpectNear(camera.WorldToScreenPoint(Vector3(0, tanHalf * 10, 10)), Vector3(540, 1920, 10),
               0.01f);  // top edge
    // The half width is the half height times the aspect: 5.77 * 0.5625, about 3.25 units, lands
    // on the left edge at x = 0.
    ExpectNear(camera.WorldToScreenPoint(Vector3(-tanHalf * aspect * 10, 0, 10)), Vector3(0, 960, 10), 0.01f);
    ExpectNear(camera.WorldToViewportPoint(Vector3(0, -tanHalf * 10, 10)), Vector3(0.5f, 0, 10));
    EXPECT_LT(camera.WorldToScreenPoint(Vector3(0, 0, -5)).z, 0.f);  // behind

    runtime.screen().SetSize(1920, 1080);  // turned to landscape
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.f / 1080.f);
    // The same world point is still at the top edge, now pixel 1080: the vertical field stays
    // fixed and the change of shape goes into the width.
    ExpectNear(camera.WorldToScreenPoint(Vector3(0, tanHalf * 10, 10)), Vector3(960, 1080, 10), 0.01f);
}

TEST_F(CameraTest, ScreenRayMeetsTheGroundPlane) {
    Camera& camera = MakeCamera();
    // The plane is given by its normal and a point on it: level ground at y = 0.5.
    const Plane ground(Vector3(0, 1, 0), Vector3(0, 0.5f, 0));
    float enter = 0.f;
    // Through the centre of the screen: along the view direction, down to y = 0.5.
    ASSERT_TRUE(ground.Raycast(camera.ScreenPointToRay(Vector2(540, 960)), enter));
    const Ray centre = camera.ScreenPointToRay(Vector2(540, 960));
    ExpectNear(centre.direction, camera.transform().forward());
    // From y = 10 the ray falls 9.5 to reach the plane. At 45 degrees it also moves 9.5 forward,
    // from z = -10 to -0.5.
    ExpectNear(centre.GetPoint(enter), Vector3(0, 0.5f, -0.5f));
    // Any pixel below the horizon: the point found is seen at that pixel.
    const Vector2 pixel(200, 300);
    const Ray ray = camera.ScreenPointToRay(pixel);
    ASSERT_TRUE(ground.Raycast(ray, enter));
    const Vector3 hit = ray.GetPoint(enter);
    EXPECT_NEAR(hit.y, 0.5f, 1e-4f);
    const Vector3 seen = camera.WorldToScreenPoint(hit);
    EXPECT_NEAR(seen.x, pixel.x, 0.05f);
    EXPECT_NEAR(seen.y, pixel.y, 0.05f);
    // Looking up, the ray climbs away from the plane.
    camera.transform().SetLocalEulerAngles(Vector3(-10, 0, 0));  // looking up a little
    EXPECT_FALSE(ground.Raycast(camera.ScreenPointToRay(Vector2(540, 960)), enter));
    // The distance is written even when the cast fails. Its negative sign says that the plane lies
    // behind the ray's origin.
    EXPECT_LT(enter, 0.f);
}

TEST(PlaneValue, RaycastSidesAndParallelRays) {
    const Plane plane(Vector3(0, 2, 0), Vector3(0, 1, 0));  // the normal is made unit
    EXPECT_FLOAT_EQ(plane.normal.y, 1.f);
    // The distance is minus the dot product of the unit normal and the point, so a plane through y
    // = 1 has -1. A point's signed distance is then its own dot product plus this value: 3 - 1 = 2
    // for the point below.
    EXPECT_FLOAT_EQ(plane.distance, -1.f);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vector3(5, 3, 5)), 2.f);
    EXPECT_TRUE(plane.GetSide(Vector3(0, 2, 0)));
    EXPECT_FALSE(plane.GetSide(Vector3(0, 0, 0)));
    ExpectNear(plane.ClosestPointOnPlane(Vector3(2, 7, 3)), Vector3(2, 1, 3));
    float enter = -1.f;
    EXPECT_TRUE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -2, 0)), enter));
    // The ray's direction is made unit as well: the result is 4, the real distance from y = 5 to y
    // = 1, and not 2 steps of length 2.
    EXPECT_FLOAT_EQ(enter, 4.f);
    EXPECT_FALSE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3(1, 0, 0)), enter));  // parallel
    // Zero marks a parallel ray and sets it apart from a plane behind the origin, which gives a
    // negative distance.
    EXPECT_EQ(enter, 0.f);
    EXPECT_FALSE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, 1, 0)), enter));  // behind
    EXPECT_FLOAT_EQ(enter, -4.f);
    EXPECT_THROW(Plane(Vector3(0.f), Vector3(0.f)), std::invalid_argument);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& untagged = Object("ui camera").AddComponent<Camera>();
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    // The choice follows the current state at each call: disabling a camera, deactivating its
    // object or changing a tag shows at once, with no frame in between.
    EXPECT_EQ(Camera::main(), &second);
    second.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
    untagged.sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &untagged);  // enabled before the others
    Destroy(untagged.sceneObject());
    // The destroyed object is gone after this frame. Of the three cameras one is then destroyed
    // and another inactive, so allCameras, which leaves out inactive ones, holds just the first.
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, SettingsRejectImpossibleViews) {
    Camera& camera = MakeCamera();
    EXPECT_THROW(camera.SetFieldOfView(0.f), std::invalid_argument);
    EXPECT_THROW(camera.SetFieldOfView(180.f), std::invalid_argument);
    EXPECT_THROW(camera.SetNearClipPlane(0.f), std::invalid_argument);
    // The near plane must be above zero and closer than the far plane, and 2000 lies beyond the
    // default far distance. The far plane is bound the same way: 0.1 would fall short of the near
    // distance of 0.3.
    EXPECT_THROW(camera.SetNearClipPlane(2000.f), std::invalid_argument);
    EXPECT_THROW(camera.SetFarClipPlane(0.1f), std::invalid_argument);
    EXPECT_THROW(camera.SetOrthographicSize(-1.f), std::invalid_argument);
    // The rejected calls must leave the defaults untouched.
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.f);
    EXPECT_FLOAT_EQ(camera.nearClipPlane(), 0.3f);
}

}  // namespace
