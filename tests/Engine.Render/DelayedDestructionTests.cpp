#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <gtest/gtest.h>

#include <limits>

using namespace Engine;

namespace {

struct Probe : Behaviour {};

struct DelayedDestroyTest : ::testing::Test {
    Runtime runtime;
    void SetUp() override {
        runtime.scenes().Register("S", [](Scene&) {});
        runtime.scenes().LoadSceneAsync("S");
        Step();
    }
    void Step(float seconds = 0.1f) { runtime.RunFrame(seconds); }
    SceneObject& Make(const char* name) { return runtime.scenes().GetActiveScene()->CreateObject(name); }
};

TEST_F(DelayedDestroyTest, GameTimeDelaysFollowTheTimeScaleAndRealTimeOnesDoNot) {
    Ref<SceneObject> game(Make("game"));
    Ref<SceneObject> real(Make("real"));
    Destroy(*game, 0.25);
    Destroy(*real, 0.25, DelayIn::RealTime);
    Step();  // the frame that asked has already begun: 0.1 s counted after it
    runtime.time().timeScale = 0.f;
    for (int i = 0; i < 10; ++i) Step();  // a paused game: real time runs on, game time stands
    EXPECT_TRUE(game);
    EXPECT_FALSE(real);
    runtime.time().timeScale = 1.f;
    Step();
    EXPECT_TRUE(game);  // 0.2 s of game time
    Step();
    EXPECT_FALSE(game);  // 0.3 s: gone at the end of the frame the delay ran out in
}

TEST_F(DelayedDestroyTest, ComponentsObjectsGoneEarlierAndBadDelays) {
    SceneObject& holder = Make("holder");
    Ref<Probe> probe(holder.AddComponent<Probe>());
    Destroy(*probe, 0.15);
    Step();
    EXPECT_TRUE(probe);
    Step();
    EXPECT_FALSE(probe);
    EXPECT_EQ(holder.GetComponent<Probe>(), nullptr);

    Ref<SceneObject> early(Make("early"));
    Destroy(*early, 5.0);
    Destroy(*early);  // destroyed at once another way: the pending delay just lapses
    Step();
    EXPECT_FALSE(early);
    Ref<SceneObject> now(Make("now"));
    Destroy(*now, -1.0);
    Step(0.f);
    EXPECT_FALSE(now);

    Ref<SceneObject> kept(Make("kept"));
    EXPECT_THROW(Destroy(*kept, std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(Destroy(*kept, std::numeric_limits<double>::infinity(), DelayIn::RealTime),
                 std::invalid_argument);
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_TRUE(kept);
}

}  // namespace
