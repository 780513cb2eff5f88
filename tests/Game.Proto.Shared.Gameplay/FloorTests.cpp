/*
 * Breaks floors in generated buildings and checks what follows: the signals and their order, the
 * payment, the debris and effect, and the lists and counters kept over floors. A test builds a
 * scene, calls Break on a floor directly, then reads the shared event log, the recording rewarder
 * and the scene's root objects. Some results are there as soon as Break returns, while the removal
 * of the floor object needs a further frame. The log therefore has to be cleared between breaks
 * wherever a test looks at one break alone.
 */
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Rewards/OptionalPosition.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/BrokenRoofCreator.h>
#include <Game.Proto.Shared/Floor.h>
#include <Game.Proto.Shared/FloorProvider.h>
#include <Game.Proto.Shared/FloorsDestroyedCounter.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>

#include <optional>

#include "GameplayTestSupport.h"

namespace GameplayTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct FloorTest : GameplayFixture {
    FloorTest() {
        for (int tier = 0; tier < 3; ++tier) {
            runtime.resources().RegisterTemplate(
                "Test/Debris_" + std::to_string(tier),
                [tier](Engine::SceneObject& root) { root.SetName("debris " + std::to_string(tier)); });
        }
        runtime.resources().RegisterTemplate("Test/Effect",
                                             [](Engine::SceneObject& root) { root.SetName("effect"); });
    }

    // A scene with the debris creator, a camera (unless told otherwise) and floors at the heights given.
    Engine::Scene& Building(const std::vector<float>& heights, bool withCamera = true,
                            bool lastUnbreakable = false) {
        // The builder is handed over to the scene registry, so it copies the arguments instead of
        // referring to the locals of this call.
        return LoadScene("Building", [=, this](Engine::Scene& scene) {
            if (withCamera) AddMainCamera(scene);
            auto& creator = scene.CreateObject("Creator").AddComponent<BrokenRoofCreator>();
            creator.destroyedFloors = {"Test/Debris_0", "Test/Debris_1", "Test/Debris_2"};
            creator.floorDestroyParticles = "Test/Effect";
            for (std::size_t i = 0; i < heights.size(); ++i) {
                Engine::SceneObject& object = scene.CreateObject("Floor " + std::to_string(i));
                object.transform().SetPosition({0.f, heights[i], 0.f});
                object.AddComponent<Engine::BoxCollider>().SetSize({10.f, 0.5f, 10.f});
                // Only the last floor can be unbreakable. With a single height, as in
                // Building({-3.f}, true, true), that is the one floor there is.
                Floor& floor = (lastUnbreakable && i + 1 == heights.size())
                                   ? object.AddComponent<UnbreakableFloor>()
                                   : object.AddComponent<Floor>();
                // Levels start at 3, so floor 0 pays 103 coins and floor 1 pays 104. The offset
                // keeps a level from being mistaken for an index.
                floor.level = static_cast<std::int32_t>(i) + 3;
            }
        });
    }
    std::vector<Floor*> Floors() { return runtime.FindObjectsOfType<Floor>(); }
    // The root objects whose names start with `prefix`, with their placement.
    std::vector<Engine::SceneObject*> Made(const std::string& prefix) {
        std::vector<Engine::SceneObject*> found;
        for (Engine::SceneObject* root : runtime.scenes().GetActiveScene()->GetRootObjects()) {
            // Matches at the start of the name only: "debris" finds "debris 2", while "effect"
            // does not find "named effect". The test with two creators depends on that difference.
            if (root->name().rfind(prefix, 0) == 0) found.push_back(root);
        }
        return found;
    }
};

TEST_F(FloorTest, BreakingSignalsTheFloorThenItsDamageThenPaysItsCoinsFromTheFloorAndVibrates) {
    Building({-3.f});
    Floor& floor = *Floors().at(0);
    // Copied before the break, since the floor object will be gone by the end of the test.
    const Engine::Vector3 floorPosition = floor.sceneObject().transform().position();
    // A Ref turns false once its object is destroyed, so it can still be asked after the floor is
    // gone, when a plain reference would dangle.
    Engine::Ref<Engine::SceneObject> object(floor.sceneObject());
    auto* collider = floor.GetComponent<Engine::BoxCollider>();

    // The impact is half a unit away from the floor's centre in both x and y, so a reward placed
    // at the impact would fail the position check below.
    floor.Break({0.5f, -2.5f, 0.f}, 1);

    // Level 3 and tier 1, then 100 + 3 as the damage. The order is part of the contract: both
    // signals go out before the payment, and the vibration comes last.
    EXPECT_THAT(events, ElementsAre("destroyed 3 1", "damage 103", "reward", "heavy"));
    EXPECT_TRUE(floor.IsBroken());
    // The collider is off as soon as Break returns, although the object itself lasts until the end
    // of the frame.
    EXPECT_FALSE(collider->enabled());
    ASSERT_EQ(rewarder->given.size(), 1u);
    const auto& options = *rewarder->given[0];
    auto reward = std::dynamic_pointer_cast<Brisendo::Rewards::CurrencyReward>(options.Reward);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Info(), "Floor_3");
    EXPECT_EQ(reward->Currency().Amount().Value(), 103.0);
    EXPECT_EQ(reward->CurrencyType(), &Brisendo::Currencies::Coins::Instance());
    // The items fly from where the floor is on screen; everything else is as a fresh set of options has it.
    EXPECT_TRUE(options.Particles.Activated);
    EXPECT_EQ(options.Particles.Position,
              Brisendo::Rewards::OptionalPosition::AtPosition(floorPosition).Position);
    // A default set of options serves as the reference, so these checks follow the defaults if
    // they change.
    const Brisendo::Rewards::RewardOptions fresh;
    EXPECT_EQ(options.PopUp.Activated, fresh.PopUp.Activated);
    EXPECT_EQ(options.PopUp.Position, fresh.PopUp.Position);
    EXPECT_EQ(options.PopUpScale, fresh.PopUpScale);

    // Once broken, never again: a second hit (the same frame or later) changes nothing.
    floor.Break({0.f, -3.f, 0.f}, 0);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(rewarder->given.size(), 1u);
    // Until this frame has run the object still exists, which is why the second hit above could be
    // made on it.
    Frames();
    EXPECT_FALSE(object) << "the broken floor is gone at the end of the frame";
}

TEST_F(FloorTest, DebrisFollowsTheImpactTierUpToTwoAndTheEffectAppearsAtTheImpactOnTheFloorsHeight) {
    struct Case {
        std::int32_t tier;
        std::optional<int> debris;
    };
    // Negative tiers use the first debris, 0 to 2 use their own, and from 3 upwards nothing is
    // left behind. 7 shows that this holds beyond the first value past the limit.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, std::nullopt}, {7, std::nullopt}};
    std::vector<float> heights;
    // One floor for each case, 3 units apart, from -3 down to -18, because a floor can be broken
    // only once.
    for (std::size_t i = 0; i < std::size(cases); ++i) heights.push_back(-3.f * static_cast<float>(i + 1));
    Building(heights);
    const auto floors = Floors();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("tier " + std::to_string(c.tier));
        // Without this, events.at(0) would still be the entry of the first case.
        events.clear();
        Floor& floor = *floors[i];
        // The impact is 0.4 above the floor and off its centre, so that the impact's coordinates
        // and the floor's can be told apart in the results.
        floor.Break({1.5f, floor.Position() + 0.4f, -0.5f}, c.tier);
        // The signal carries the tier as it came, whatever debris it leaves.
        EXPECT_EQ(events.at(0), "destroyed " + std::to_string(floor.level) + " " + std::to_string(c.tier));

        const auto effects = Made("effect");
        ASSERT_EQ(effects.size(), 1u);
        // The effect takes x and z from the impact and its height from the floor.
        EXPECT_EQ(effects[0]->transform().position(), Engine::Vector3(1.5f, floor.Position(), -0.5f));
        const auto debris = Made("debris");
        if (c.debris) {
            ASSERT_EQ(debris.size(), 1u);
            EXPECT_EQ(debris[0]->name(), "debris " + std::to_string(*c.debris));
            // Debris stands at the floor's own position, not at the impact, turned by 90 degrees
            // about the vertical axis.
            EXPECT_EQ(debris[0]->transform().position(), Engine::Vector3(0.f, floor.Position(), 0.f));
            EXPECT_NEAR(debris[0]->transform().eulerAngles().y, 90.f, 1e-3f);
        } else {
            EXPECT_THAT(debris, IsEmpty());
        }
        // What this case made is destroyed and a frame is run, so that the next case finds exactly
        // one effect and only its own debris.
        for (auto* made : effects) Engine::Destroy(*made);
        for (auto* made : debris) Engine::Destroy(*made);
        Frames();
    }
}

// A floor its scene has given a creator keeps it at its start, even when another creator stands
// first in the scene; a floor given none finds the first.
TEST_F(FloorTest, AFloorNamedToACreatorBreaksWithItsOwnAndTheOthersFindTheScenesFirst) {
    runtime.resources().RegisterTemplate("Test/Named effect", [](Engine::SceneObject& root) { root.SetName("named effect"); });
    LoadScene("Two creators", [this](Engine::Scene& scene) {
        AddMainCamera(scene);
        auto& first = scene.CreateObject("First creator").AddComponent<BrokenRoofCreator>();
        first.destroyedFloors = {"Test/Debris_0", "Test/Debris_1", "Test/Debris_2"};
        first.floorDestroyParticles = "Test/Effect";
        auto& named = scene.CreateObject("Named creator").AddComponent<BrokenRoofCreator>();
        // Both creators share the same debris, so the effect's name alone tells which of them
        // handled a break.
        named.destroyedFloors = first.destroyedFloors;
        named.floorDestroyParticles = "Test/Named effect";
        for (int i = 0; i < 2; ++i) {
            Engine::SceneObject& object = scene.CreateObject("Floor " + std::to_string(i));
            object.transform().SetPosition({0.f, -3.f * static_cast<float>(i + 1), 0.f});
            object.AddComponent<Engine::BoxCollider>().SetSize({10.f, 0.5f, 10.f});
            Floor& floor = object.AddComponent<Floor>();
            // Assigned while the scene is being built, before the floor starts. Floor 1 is left
            // without a creator and has to look for one.
            if (i == 0) floor.SetBrokenRoofCreator(named);
        }
    });
    Frames();
    const auto floors = Floors();
    ASSERT_EQ(floors.size(), 2u);
    floors[0]->Break({0.f, floors[0]->Position(), 0.f}, 0);
    EXPECT_EQ(Made("named effect").size(), 1u);
    // The named creator must act instead of the first one, not in addition to it.
    EXPECT_THAT(Made("effect"), IsEmpty());
    floors[1]->Break({0.f, floors[1]->Position(), 0.f}, 0);
    EXPECT_EQ(Made("effect").size(), 1u);
}

TEST_F(FloorTest, AnUnbreakableFloorHoldsWhateverHitsIt) {
    Building({-3.f}, true, true);
    Floor& bottom = *Floors().at(0);
    EXPECT_FALSE(bottom.CanBeBroken());
    Engine::Ref<Engine::SceneObject> object(bottom.sceneObject());
    // The tier is well above 0, so the floor holds because of its kind and not because the hit was
    // weak.
    bottom.Break({0.f, -3.f, 0.f}, 5);
    Frames();
    // An empty log means that no floor or damage signal, no payment and no vibration took place.
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(bottom.IsBroken());
    EXPECT_TRUE(object);
    EXPECT_TRUE(bottom.GetComponent<Engine::BoxCollider>()->enabled());
}

TEST_F(FloorTest, ABreakCompletesWhenTheCoinsCannotFlyOrThePaymentFails) {
    TestSupport::LogCapture log;
    Building({-3.f, -6.f}, /*withCamera=*/false);
    const auto floors = Floors();

    // No camera to put the floor on screen: the coins are given at once.
    floors[0]->Break({0.f, -3.f, 0.f}, 0);
    ASSERT_EQ(rewarder->given.size(), 1u);
    // The reward is still given once. Only the flying items are switched off, as they need a
    // position on screen.
    EXPECT_FALSE(rewarder->given[0]->Particles.Activated);

    // The rewarder fails: logged, and the floor still vibrates and counts as broken.
    rewarder->fails = true;
    events.clear();
    floors[1]->Break({0.f, -6.f, 0.f}, 0);
    // "reward" is present because the double writes its entry before it throws. "heavy" after it
    // shows that the failure did not cut the break short.
    EXPECT_THAT(events, ElementsAre("destroyed 4 0", "damage 104", "reward", "heavy"));
    EXPECT_TRUE(floors[1]->IsBroken());
    EXPECT_TRUE(log.ContainsPart("the wallet is gone"));
}

TEST_F(FloorTest, TheFloorListIsRefreshedAtEveryRunStartHighestFirst) {
    auto provider = std::make_shared<FloorProvider>();
    // Injected before the first StartGame, since the list is filled in answer to that signal.
    binder.Inject(*provider);
    // The heights are given out of order, so a list in scene order would not pass.
    Building({-9.f, -3.f, -12.f, -6.f});

    Signal<StartGame>().Dispatch();
    std::vector<float> heights;
    for (const auto& floor : provider->Floors()) heights.push_back(floor->Position());
    EXPECT_THAT(heights, ElementsAre(-3.f, -6.f, -9.f, -12.f));
    EXPECT_EQ(provider->FirstFloorPosition(), -3.f);

    // The top floor breaks; the next run start lists only what is left.
    provider->Floors()[0]->Break({0.f, -3.f, 0.f}, 0);
    // Lets the broken floor be removed from the scene before the next StartGame gathers the floors
    // again.
    Frames();
    Signal<StartGame>().Dispatch();
    ASSERT_EQ(provider->Floors().size(), 3u);
    EXPECT_EQ(provider->FirstFloorPosition(), -6.f);
}

TEST_F(FloorTest, TheCounterShowsZeroAtSceneStartAndCountsOnlyItsOwnScenesFloors) {
    const auto makeCounterScene = [this](const std::string& name) -> Engine::Text& {
        Engine::Text* field = nullptr;
        LoadScene(name, [&](Engine::Scene& scene) {
            Engine::SceneObject& text = scene.CreateObject("Count");
            Engine::RectTransform::Of(text);
            field = &text.AddComponent<Engine::Text>();
            // Old text is put in first, so a "0" afterwards must have been written by the counter.
            field->SetText("stale");
            text.AddComponent<FloorsDestroyedCounter>().floorsField = field;
        });
        Frames();
        return *field;
    };
    auto& signal = Signal<FloorDestroyed>();
    // Taken before any counter exists, as the number to come back to once the first scene is
    // unloaded.
    const std::size_t before = signal.listenerCount();
    signal.Dispatch(1, 0);  // a floor of an earlier scene

    Engine::Text& first = makeCounterScene("First");
    EXPECT_EQ(first.text(), "0");
    signal.Dispatch(3, 1);
    // Counts like any other floor: the tier, even a negative one, makes no difference, and the
    // total becomes 2.
    signal.Dispatch(4, -1);
    EXPECT_EQ(first.text(), "2");

    UnloadScene(*runtime.scenes().GetSceneByName("First"));
    EXPECT_EQ(signal.listenerCount(), before) << "the counter leaves no listener behind";
    Engine::Text& second = makeCounterScene("Second");
    EXPECT_EQ(second.text(), "0");
    signal.Dispatch(5, 0);
    // One and not three: the second counter starts from zero and does not take over the count of
    // the first.
    EXPECT_EQ(second.text(), "1");
}

}  // namespace
}  // namespace GameplayTests
