/*
 * Loads the real gameplay scene headlessly and checks what a player would see and what the scene
 * has wired together. The fixture publishes a minimal injection context, registers the content,
 * loads the scene and runs a few frames, so test bodies start from a built scene. Tests then reach
 * components through Only, which also proves that the component is unique, and judge visibility
 * through OnScreen. Positions are compared in world units, with the roof at height 0 and the
 * floors below it.
 */
#include <Brisendo.Core/Registry.h>
#include <Content/Scenes.h>
#include <Engine/Camera.h>
#include <Engine/Rendering/MeshRenderer.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Flow/JumpConfig.h>
#include <Game.Flow/Signals.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.One/CharacterParticles.h>
#include <Game.Proto.One/CityCreator.h>
#include <Game.Proto.One/PerfectJumpTarget.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.One/TheGuyParticles.h>
#include <Game.Proto.One/UiFxAnchor.h>
#include <Inject/Context.h>
#include <Inject/InjectionBinder.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace Game::Proto::One;

// The gameplay scene on its own, on a portrait phone screen. The context holds only what the scene
// check needs: the views that need more are disabled, which leaves what the scene itself builds
// and places.
struct GameOneScene : ::testing::Test {
    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    Engine::Scene* scene = nullptr;

    // Runs before the members are destroyed, so the published context is cleared while binder
    // still exists.
    ~GameOneScene() override { Inject::Context::Clear(); }
    // The order matters: bindings are published and the screen is sized before the scene loads, so
    // its objects find both from their first frame. Loading gets at most ten frames. Failure is
    // thrown because gtest's ASSERT macros cannot be used in a constructor.
    GameOneScene() {
        auto config = std::make_shared<Game::Flow::GameSceneConfig>();
        config->JumpConfig = std::make_shared<Game::Flow::JumpConfig>();
        binder.Bind<Game::Flow::GameSceneConfig>().ToValue(config);
        binder.Bind<Game::Flow::GameSceneLoaded>().ToSingleton();
        Inject::Context::Publish(binder);
        runtime.screen().SetSize(540, 960);
        Content::RegisterAll(runtime, std::make_shared<Brisendo::Core::Registry>());
        auto loading = runtime.scenes().LoadSceneAsync("Game_One");
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frame();
        scene = runtime.scenes().GetSceneByName("Game_One");
        if (scene == nullptr) throw std::runtime_error("Game_One did not load");
        for (int i = 0; i < 3; ++i) Frame();
    }
    void Frame() { runtime.RunFrame(1.f / 60.f); }

    // Throws on none as well as on several, so front() is valid and callers need no null check. It
    // returns a reference, which rules out ASSERT here too.
    template <class T>
    T& Only() {
        const auto found = runtime.FindObjectsOfType<T>(true);
        if (found.size() != 1) throw std::runtime_error("expected one " + std::string(typeid(T).name()));
        return *found.front();
    }
};

// Viewport coordinates run from 0 to 1 across the screen, edges included. The depth test is needed
// because a point behind the camera can still project into that range.
bool OnScreen(const Engine::Camera& camera, Engine::Vector3 world) {
    const Engine::Vector3 v = camera.WorldToViewportPoint(world);
    return v.z > 0.f && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
}

TEST_F(GameOneScene, BeforeTheJumpThePortraitScreenShowsTheCharacterTheRoofAndTheSpringboard) {
    const Engine::Camera& camera = Only<Engine::Camera>();
    const Engine::Vector3 character = Only<CharacterController>().sceneObject().transform().position();
    // Opposite corners of a box 0.8 wide and 1.5 high around the character's position; checking
    // the position alone would let the head or feet be cut off.
    for (const Engine::Vector3 point : {character + Engine::Vector3{-0.4f, -0.5f, 0.f},
                                        character + Engine::Vector3{0.4f, 1.f, 0.f}}) {
        EXPECT_TRUE(OnScreen(camera, point)) << "the character, at " << point.x << ", " << point.y;
    }
    const Engine::Vector3 board = Only<PerfectJumpTarget>().sceneObject().transform().position();
    EXPECT_TRUE(OnScreen(camera, board + Engine::Vector3{0.7f, 0.f, 0.f})) << "the springboard";
    // The roof spans 12 units. At 540 by 960 the view is 0.5625 times as wide as it is high, so a
    // camera facing the roof squarely must see at least 12 / 0.5625, about 21.3 units, in height
    // at that distance.
    for (const float edge : {-6.f, 6.f}) EXPECT_TRUE(OnScreen(camera, {edge, 0.f, 0.f})) << "the roof's edge " << edge;
}

TEST_F(GameOneScene, TheCityStandsWithinTheCamerasReachAndBelowTheBuilding) {
    int boxes = 0;
    float lowestFloorTop = 0.f;
    // Starts far below any box so the first one found replaces it, while the floor minimum starts
    // at the roof's height, 0, and only goes down.
    float highestBoxTop = -1e9f;
    for (Engine::SceneObject* root : scene->GetRootObjects()) {
        if (root->name() == "City Box") {
            ++boxes;
            // Takes the box's position as its centre and its vertical scale as its full height: a
            // box at -100 scaled to 40 tops out at -80.
            highestBoxTop = std::max(highestBoxTop, root->transform().position().y + root->transform().localScale().y / 2.f);
        }
    }
    EXPECT_EQ(boxes, CityCreator::kBoxCount);
    const Engine::Camera& camera = Only<Engine::Camera>();
    EXPECT_GE(camera.farClipPlane(), static_cast<float>(CityCreator::kDepth) + 100.f) << "the farthest boxes are drawn";
    // Half the building's floors lie above every box: a deep fall never takes the camera into one.
    for (Engine::SceneObject* root : scene->GetRootObjects()) {
        // rfind with position 0 is a prefix test, so only names that begin with "Floor " count.
        if (root->name().rfind("Floor ", 0) == 0) lowestFloorTop = std::min(lowestFloorTop, root->transform().position().y);
    }
    // Heights are negative here, so halving moves up: with the lowest floor at -300, every box top
    // must lie below -150.
    EXPECT_LT(highestBoxTop, lowestFloorTop / 2.f);
}

TEST_F(GameOneScene, TheCharactersEffectsAreWiredToTemplatesThatExist) {
    const Engine::Resources& resources = runtime.resources();
    TheGuyParticles& streaks = Only<TheGuyParticles>();
    // Compares addresses: the reference must lead to the very component found in the scene, not
    // merely to some component of that type.
    EXPECT_EQ(Only<TheGuy>().particles.Get(), &streaks);
    for (const std::string* path : {&streaks.speedX1Effect, &streaks.speedX2Effect, &streaks.speedX3Effect,
                                    &streaks.speedX4Effect, &streaks.activateJetpackEffect})
        EXPECT_TRUE(resources.HasTemplate(*path)) << *path;
    for (const auto* anchor : {&streaks.speedX1Anchor, &streaks.speedX2Anchor, &streaks.speedX3Anchor,
                               &streaks.speedX4Anchor, &streaks.activateJetpackEffectAnchor})
        EXPECT_TRUE(*anchor);
    // The four thresholds must rise strictly, as two equal ones would leave no speed range between
    // their effects.
    EXPECT_LT(streaks.speedX1EffectThreshold, streaks.speedX2EffectThreshold);
    EXPECT_LT(streaks.speedX2EffectThreshold, streaks.speedX3EffectThreshold);
    EXPECT_LT(streaks.speedX3EffectThreshold, streaks.speedX4EffectThreshold);

    CharacterParticles& verdicts = Only<CharacterParticles>();
    EXPECT_EQ(Only<CharacterController>().particles.Get(), &verdicts);
    for (const std::string* path :
         {&verdicts.badJumpEffect, &verdicts.niceJumpEffect, &verdicts.perfectJumpEffect, &verdicts.failedJumpEffect})
        EXPECT_TRUE(resources.HasTemplate(*path)) << *path;
    EXPECT_NO_THROW(Only<UiFxAnchor>()) << "the upgrade buttons find one effect anchor";
}

}  // namespace
