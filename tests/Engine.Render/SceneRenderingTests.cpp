/*
 * Checks the state a renderer would read before drawing: the list of enabled mesh renderers,
 * material values, ambient light and sun, and the current camera. These are reached through static
 * functions, so the tests change objects and scenes and then ask what the static side reports. The
 * fixture loads two empty scenes, A and then B, which lets lighting be compared across a switch.
 * Enabling and switching must show at once, while destruction and unloading are given a frame to
 * take effect.
 */
#include <Engine/Camera.h>
#include <Engine/Rendering/Lighting.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;
using ::testing::UnorderedElementsAreArray;

namespace {

struct RenderSceneTest : ::testing::Test {
    Runtime runtime;
    void SetUp() override {
        runtime.scenes().Register("A", [](Scene&) {});
        runtime.scenes().Register("B", [](Scene&) {});
        runtime.scenes().LoadSceneAsync("A");
        runtime.scenes().LoadSceneAsync("B");
        // Both loads are asynchronous; SceneNamed dereferences its result, so the scenes must be
        // there before a test begins.
        runtime.RunFrame(1.f / 60);
    }
    Scene& SceneNamed(const char* name) { return *runtime.scenes().GetSceneByName(name); }
};

TEST_F(RenderSceneTest, TheDrawListHoldsExactlyTheEnabledRenderersThroughDisablingAndDestruction) {
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 6; ++i)
        renderers.push_back(&SceneNamed("A").CreateObject("box").AddComponent<MeshRenderer>());
    // Three ways out of the list: the component disabled, its object inactive, and its object
    // destroyed.
    renderers[1]->SetEnabled(false);
    renderers[3]->sceneObject().SetActive(false);
    Destroy(renderers[0]->sceneObject());
    // Lets the destruction happen. After this renderers[0] dangles and must not be touched.
    runtime.RunFrame(1.f / 60);
    // Order is left open, but the match is exact: a renderer listed twice would fail as well.
    EXPECT_THAT(MeshRenderer::enabledRenderers(),
                UnorderedElementsAreArray({renderers[2], renderers[4], renderers[5]}));
    // No frame runs before the next check, so the list has to follow these calls directly.
    renderers[1]->SetEnabled(true);
    renderers[3]->sceneObject().SetActive(true);
    renderers[5]->SetEnabled(false);
    EXPECT_THAT(MeshRenderer::enabledRenderers(),
                UnorderedElementsAreArray({renderers[1], renderers[2], renderers[3], renderers[4]}));
    // Unloading must take the renderers still listed with it, or the list would keep pointers to
    // dead objects.
    runtime.scenes().UnloadSceneAsync("A");
    runtime.RunFrame(1.f / 60);
    EXPECT_TRUE(MeshRenderer::enabledRenderers().empty());
}

TEST_F(RenderSceneTest, MaterialsRefuseColoursThatCannotBeDrawn) {
    auto& renderer = SceneNamed("A").CreateObject("box").AddComponent<MeshRenderer>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(renderer.SetColor(Color(nan, 0.f, 0.f, 1.f)), std::invalid_argument);
    EXPECT_THROW(renderer.SetColor(Color(1.5f, 0.f, 0.f, 1.f)), std::invalid_argument);
    // The base colour is valid here and the emission is not, so the whole material must be
    // refused.
    EXPECT_THROW(renderer.SetMaterial(Material{Colors::white, Color(-1.f, 0.f, 0.f, 1.f), ""}),
                 std::invalid_argument);
    EXPECT_EQ(renderer.material(), Material{});  // nothing half-applied
    renderer.SetMaterial(
        Material{Colors::red, Color(4.f, 2.f, 0.f, 1.f), "Textures/Roof"});  // bright emission is fine
    EXPECT_EQ(renderer.material().texture, "Textures/Roof");
}

TEST_F(RenderSceneTest, LightingFollowsTheActiveScene) {
    // With no settings or lights in the scene there is a default ambient colour but no sun.
    EXPECT_EQ(RenderSettings::CurrentAmbientLight(), RenderSettings::kDefaultAmbient);
    EXPECT_EQ(RenderSettings::CurrentSun(), nullptr);

    auto& settingsA = SceneNamed("A").CreateObject("lighting").AddComponent<RenderSettings>();
    settingsA.SetAmbientLight(Color(0.1f, 0.2f, 0.3f, 1.f));
    // Created before sunA on purpose, so the first light and the chosen sun are different objects.
    auto& fillA = SceneNamed("A").CreateObject("fill").AddComponent<Light>();
    auto& sunA = SceneNamed("A").CreateObject("sun").AddComponent<Light>();
    auto& settingsB = SceneNamed("B").CreateObject("lighting").AddComponent<RenderSettings>();
    settingsB.SetAmbientLight(Color(0.5f, 0.5f, 0.5f, 1.f));
    auto& sunB = SceneNamed("B").CreateObject("sun").AddComponent<Light>();

    // The expectations below depend on A being active, although B is loaded too and has lights of
    // its own.
    ASSERT_EQ(runtime.scenes().GetActiveScene(), &SceneNamed("A"));
    EXPECT_EQ(RenderSettings::CurrentAmbientLight(), Color(0.1f, 0.2f, 0.3f, 1.f));
    EXPECT_EQ(RenderSettings::CurrentSun(), &fillA);  // the scene's first light when none is chosen
    settingsA.SetSun(&sunA);
    EXPECT_EQ(RenderSettings::CurrentSun(), &sunA);
    // The choice of sunA is not withdrawn, only the light switched off, so the scene falls back to
    // its first light.
    sunA.SetEnabled(false);
    EXPECT_EQ(RenderSettings::CurrentSun(), &fillA);  // a disabled sun does not shine

    // Ambient colour and sun must both change with the active scene, without a frame in between.
    runtime.scenes().SetActiveScene(SceneNamed("B"));
    EXPECT_EQ(RenderSettings::CurrentAmbientLight(), Color(0.5f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(RenderSettings::CurrentSun(), &sunB);

    sunB.transform().SetRotation(FromEulerDegrees(Vector3(90.f, 0.f, 0.f)));
    // Compared by distance, since turning by 90 degrees leaves small rounding errors.
    EXPECT_NEAR(glm::length(sunB.direction() - Vector3(0.f, -1.f, 0.f)), 0.f,
                1e-5f);  // pitched down: straight down
    EXPECT_THROW(sunB.SetIntensity(std::numeric_limits<float>::infinity()), std::invalid_argument);
}

TEST_F(RenderSceneTest, CurrentCameraIsTheOneBeingDrawnWithElseTheMainOne) {
    EXPECT_EQ(Camera::current(), nullptr);
    SceneObject& mainObject = SceneNamed("A").CreateObject("main");
    // The tag is what marks the main camera; the minimap camera is also enabled but has none.
    mainObject.SetTag("MainCamera");
    auto& mainCamera = mainObject.AddComponent<Camera>();
    auto& minimap = SceneNamed("A").CreateObject("minimap").AddComponent<Camera>();
    EXPECT_EQ(Camera::current(), &mainCamera);
    {
        // The scope names the camera being drawn with for as long as it lives, so the braces
        // decide when the previous answer returns.
        Camera::RenderingScope drawingMinimap(minimap);
        EXPECT_EQ(Camera::current(), &minimap);
        {
            Camera::RenderingScope drawingMain(mainCamera);
            EXPECT_EQ(Camera::current(), &mainCamera);
        }
        EXPECT_EQ(Camera::current(), &minimap);  // the inner scope gives the outer one back
        minimap.sceneObject().SetActive(false);
        Destroy(minimap.sceneObject());
        // Runs while the outer scope is still open, so the camera that scope was given is gone
        // before the scope ends.
        runtime.RunFrame(1.f / 60);
        EXPECT_EQ(Camera::current(), &mainCamera);  // a camera destroyed mid-draw is not handed out
    }
    // Leaving a scope whose camera no longer exists must still end at the main one.
    EXPECT_EQ(Camera::current(), &mainCamera);
}

}  // namespace
