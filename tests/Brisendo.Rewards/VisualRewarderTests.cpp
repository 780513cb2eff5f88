/*
 * Runs the visual rewarder in a simulated scene that is stepped frame by frame. In the flight
 * tests a reward handed to the scene launches items towards a goal, and the wallet must receive
 * the amount once, whether the first item lands, nothing can fly or the scene breaks up midway.
 * Wallet balance and announced changes are read together, since the balance alone would not reveal
 * how many credits made it up. Other tests call the view or a goal directly, for tuning, bursts,
 * coordinates, bounces and the sliding panel. A frame is stepped after building a scene because
 * the view binds itself then.
 */
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Particles/ParticleSystemRenderer.h>
#include <Engine/Runtime.h>
#include <TestSupport/LogCapture.h>
#include <Tween/Tween.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "VisualRewardsTestSupport.h"

namespace RewardsTests {
namespace {

// A reward of another type than currency, counted when given.
class StarReward final : public Reward {
public:
    explicit StarReward(Brisendo::Currencies::Amount amount) { SetAmount(amount); }
    RewardType Type() const override { return RewardType::Star; }
    std::string Icon() const override { return "Icons/OwnStar"; }
    std::int32_t Particles() const override { return 3; }

protected:
    void GiveInternal() override {}
};

// Drops the depth, so positions are compared in the plane of the screen alone.
Engine::Vector2 WorldXY(const Engine::SceneObject& object) {
    const Engine::Vector3 p = object.transform().position();
    return {p.x, p.y};
}

// Gives null when no item numbered 0 exists, before a launch or after that item is gone. With two
// flights in the air it would return whichever the runtime lists first, so it suits tests with a
// single flight.
FlyingRewardItem* FirstItem(VisualScene& scene) {
    for (auto* item : scene.runtime().FindObjectsOfType<FlyingRewardItem>()) {
        if (item->n == 0) return item;
    }
    return nullptr;
}

TEST(VisualRewarder, TuningOfTheRewardsKindDecidesItemsIconAndBurst) {
    VisualScene scene;
    // The bonus entry stands ahead of the star's, so a lookup that took the first entry instead of
    // matching the type would return Icons/Bonus below.
    RewardOptionsItem bonus;
    bonus.Type = RewardType::Bonus;
    bonus.Icon = "Icons/Bonus";
    RewardOptionsItem star;
    star.Type = RewardType::Star;
    star.MaxExplosionWhen = 200;
    star.ParticlesCountType = ParticlesCountType::Pow;
    star.Particles.name = "Starry";
    star.Icon = "Icons/TunedStar";
    CurrencyOptionsItem coins;
    coins.Type = "Coins";
    coins.ParticlesCountType = ParticlesCountType::ConstantTen;
    coins.Particles.name = "Golden";
    scene.view->rewards = {bonus, star};
    scene.view->currencies = {coins};

    // The amount is divided by MaxExplosionWhen and capped at one: 1000 / 200 would be 5 and gives
    // 1, while 50 / 200 gives 0.25. The count of 13 replaces the reward's own 3.
    const RewardVisualOptions big = scene.view->PrepareVisualOptionsFor(StarReward(1000));
    EXPECT_EQ(big.AmountText, "+1.00k$");
    EXPECT_EQ(big.ParticlesCount, 13);
    EXPECT_EQ(big.Icon, "Icons/TunedStar");
    EXPECT_EQ(big.ParticlesMaterial.name, "Starry");
    EXPECT_FLOAT_EQ(big.NormalizedAmount, 1.f);
    EXPECT_FLOAT_EQ(scene.view->PrepareVisualOptionsFor(StarReward(50)).NormalizedAmount, 0.25f);

    // The coins' tuning is found but applies nothing: the reward's own count and icon stay.
    const RewardVisualOptions coin = scene.view->PrepareVisualOptionsFor(*RewardsContext::CoinReward(100));
    EXPECT_EQ(coin.AmountText, "+100$");
    EXPECT_EQ(coin.ParticlesCount, 1);
    EXPECT_EQ(coin.Icon, "");
    EXPECT_EQ(coin.ParticlesMaterial.name, "");

    // With no entry for its type the reward falls back to what it reports about itself, 3 items
    // and its own icon.
    scene.view->rewards.clear();
    const RewardVisualOptions untuned = scene.view->PrepareVisualOptionsFor(StarReward(1000));
    EXPECT_EQ(untuned.ParticlesCount, 3);
    EXPECT_EQ(untuned.Icon, "Icons/OwnStar");
}

TEST(VisualRewarder, IsWhereTheRewarderLooksWhileItLives) {
    VisualScene scene;
    // Building the scene does not bind the view yet; the frame after this check does.
    EXPECT_EQ(scene.rewards.binder.TryGetInstance<IVisualRewarder>(), nullptr);
    scene.Frames(1);
    EXPECT_EQ(scene.rewards.binder.TryGetInstance<IVisualRewarder>().get(),
              static_cast<IVisualRewarder*>(scene.view));
    EXPECT_EQ(scene.rewards.binder.TryGetInstance<VisualRewarder>().get(), scene.view);

    // A newer view (the next scene's) takes the binding; the old one going leaves it alone.
    auto& newer = VisualScene::Stretched(*scene.canvas, "Newer").AddComponent<VisualRewarder>();
    scene.Frames(1);
    // The old view goes after the newer one has taken the binding. Were it to unbind without
    // checking whose binding it is, the lookup below would return null and rewards would lose
    // their view.
    Engine::Destroy(scene.view->sceneObject());
    scene.Frames(1);
    EXPECT_EQ(scene.rewards.binder.TryGetInstance<IVisualRewarder>().get(),
              static_cast<IVisualRewarder*>(&newer));

    Engine::Destroy(newer.sceneObject());
    scene.Frames(1);
    // The last view does take its bindings along, under the interface and under its own class, so
    // no lookup can return a destroyed view.
    EXPECT_EQ(scene.rewards.binder.TryGetInstance<IVisualRewarder>(), nullptr);
    EXPECT_EQ(scene.rewards.binder.TryGetInstance<VisualRewarder>(), nullptr);
}

struct AtOnceCase {
    const char* name;
    bool withGoal;
    std::int32_t items;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const AtOnceCase& c, std::ostream* os) { *os << c.name; }

class CreditedAtOnceTest : public testing::TestWithParam<AtOnceCase> {};

// Nothing to fly to, or nothing that flies: waiting for a landing would lose the coins.
TEST_P(CreditedAtOnceTest, WhenNothingCanLand) {
    VisualScene scene;
    if (GetParam().withGoal) scene.AddCoinGoal({0.f, 900.f});
    scene.Frames(1);
    scene.Give(std::make_shared<CoinsWithItems>(30, GetParam().items));
    // Read with no frame stepped in between, so the credit must happen inside the call itself.
    EXPECT_EQ(scene.rewards.coins(), Amount(30));
    EXPECT_EQ(scene.rewards.announced.size(), 1u);
    EXPECT_EQ(scene.ItemsInFlight(), 0u);
    // Gives a stray landing time to show up, which would raise the balance to 60.
    scene.Seconds(1.f);
    EXPECT_EQ(scene.rewards.coins(), Amount(30));
}

// The first case has an item but no goal; the other two have a goal but no item, a negative count
// being treated like zero. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CreditedAtOnceTest,
                         testing::Values(AtOnceCase{"NoGoal", false, 1}, AtOnceCase{"NoItem", true, 0},
                                         AtOnceCase{"NegativeItemCount", true, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VisualRewarder, CreditsTheRewardOnceWhenItsFirstItemLandsOnTheGoal) {
    VisualScene scene;
    scene.Frames(1);
    // The counter appears after the view has started, as a window's would.
    auto& goal = scene.AddCoinGoal({-300.f, 800.f});
    scene.Frames(1);
    scene.Give(std::make_shared<CoinsWithItems>(40, 4));
    EXPECT_EQ(scene.rewards.coins(), Amount(0));
    ASSERT_EQ(scene.ItemsInFlight(), 4u);
    FlyingRewardItem* first = FirstItem(scene);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(WorldXY(first->sceneObject()), Engine::Vector2(500.f, 200.f));

    // Where the first item is as the goal hears of its landing.
    Engine::Vector2 landedAt{-1.f};
    goal.OnAnimationCompleted.emplace_back([&](const std::shared_ptr<RewardOptions>&) {
        if (auto* item = FirstItem(scene)) landedAt = WorldXY(item->sceneObject());
    });
    const int framesToLand = scene.FramesUntil([&] { return scene.rewards.coins() > Amount(0); });
    // The flight takes about 0.3 seconds. Two frames of slack absorb the stepping, as a landing is
    // noticed on a whole frame.
    EXPECT_NEAR(framesToLand * kFrame, 0.3f, 2 * kFrame);
    EXPECT_EQ(scene.rewards.coins(), Amount(40));
    EXPECT_NEAR(landedAt.x, WorldXY(goal.sceneObject()).x, 0.01f);
    EXPECT_NEAR(landedAt.y, WorldXY(goal.sceneObject()).y, 0.01f);
    scene.Frames(2);
    EXPECT_GT(goal.transform().localScale().x, 1.f) << "the goal bounces as the item lands";

    // The other items land later and credit nothing more.
    EXPECT_GE(scene.FramesUntil([&] { return scene.ItemsInFlight() == 0; }), 1);
    // Leaves time for a late second credit, which would show as 80 coins or a second announcement.
    scene.Seconds(0.5f);
    EXPECT_EQ(scene.rewards.coins(), Amount(40));
    EXPECT_EQ(scene.rewards.announced.size(), 1u);
}

TEST(VisualRewarder, TwoRewardsFlyingToOneGoalAreEachCreditedOnceWhenTheirOwnFirstItemLands) {
    VisualScene scene;
    scene.AddCoinGoal({0.f, 900.f});
    scene.Frames(1);
    scene.Give(RewardsContext::CoinReward(10, "Floor_1"));
    // Six frames put the flights out of step while the first is still in the air, as the zero
    // balance below confirms.
    scene.Frames(6);
    scene.Give(RewardsContext::CoinReward(25, "Floor_2"));
    EXPECT_EQ(scene.rewards.coins(), Amount(0));

    EXPECT_GE(scene.FramesUntil([&] { return scene.rewards.coins() > Amount(0); }), 0);
    // If a landing credited every reward bound for this goal, the balance would jump straight to
    // 35 here. It has to pass through 10 and reach 35 when the second flight's own item arrives.
    EXPECT_EQ(scene.rewards.coins(), Amount(10));
    EXPECT_GE(scene.FramesUntil([&] { return scene.rewards.coins() > Amount(10); }), 1);
    EXPECT_EQ(scene.rewards.coins(), Amount(35));
    scene.Seconds(1.f);
    EXPECT_EQ(scene.rewards.coins(), Amount(35));
    ASSERT_EQ(scene.rewards.announced.size(), 2u);
    // The transaction texts show which reward each credit came from, something the amounts in the
    // balance cannot prove.
    EXPECT_EQ(scene.rewards.announced[0].TransactionInfo->Info(), "Floor_1");
    EXPECT_EQ(scene.rewards.announced[1].TransactionInfo->Info(), "Floor_2");
}

TEST(VisualRewarder, AnAcceptingGoalThatIsSwitchedOffLeavesTheRewardToAHiddenGoal) {
    VisualScene scene;
    auto& visible = scene.AddCoinGoal({0.f, 900.f});
    // Switched off before the first frame, this goal still accepts coins, so being inactive is the
    // sole reason to pass it over.
    visible.sceneObject().SetActive(false);
    auto& hidden = scene.AddHiddenGoal({-400.f, 500.f});
    scene.Frames(1);
    Engine::SceneObject& panel = *hidden.parentObject;
    ASSERT_FALSE(panel.activeSelf()) << "a hidden goal's panel is hidden when the view starts";

    scene.Give(RewardsContext::CoinReward(15));
    EXPECT_TRUE(panel.activeSelf());
    // The goal sits at (-400, 500) from the centre of a 1000 by 2000 screen, whose centre is (500,
    // 1000), which gives (100, 1500). Items therefore aim at where the goal rests, although its
    // panel has just begun to slide in.
    EXPECT_EQ(Engine::Vector2(hidden.GoalPosition), Engine::Vector2(100.f, 1500.f));
    EXPECT_GE(scene.FramesUntil([&] { return scene.rewards.coins() > Amount(0); }), 1);
    EXPECT_EQ(scene.rewards.coins(), Amount(15));
    scene.Frames(2);
    EXPECT_GT(hidden.transform().localScale().x, 1.f);
    EXPECT_EQ(visible.transform().localScale(), Engine::Vector3(1.f));
}

TEST(RewardGoal, PunchBouncesFromScaleOneWhateverWasPlaying) {
    VisualScene scene;
    auto& goal = scene.AddCoinGoal({0.f, 0.f});
    scene.Frames(1);
    // A competing tween towards three times the size. If it survived the punch, it would go on
    // changing the scale during and after the bounce.
    Tween::DoScale(goal.transform(), 3.f, 1.f).SetUpdate(true);
    scene.Frames(10);
    goal.Punch();
    // Checked before another frame runs: the punch resets the scale at once. Without that reset, a
    // bounce started on an enlarged goal would work from the wrong size.
    EXPECT_EQ(goal.transform().localScale(), Engine::Vector3(1.f));
    float largest = 0.f;
    for (int i = 0; i < 6; ++i) {
        scene.Frames(1);
        largest = std::max(largest, goal.transform().localScale().x);
    }
    goal.Punch();  // again mid-bounce
    EXPECT_EQ(goal.transform().localScale(), Engine::Vector3(1.f));
    scene.Seconds(0.3f);
    EXPECT_GT(largest, 1.02f);
    // The peak may reach 1.1, with a little room for float rounding. A second punch that built on
    // the first would not return to exactly one.
    EXPECT_LE(largest, 1.1f + 1e-4f);
    EXPECT_EQ(goal.transform().localScale(), Engine::Vector3(1.f)) << "the earlier scale tween was stopped";
}

// The flight's reward reaches the player whatever happens to the scene around it.
TEST(VisualRewarder, ARewardInFlightIsCreditedOnceWhateverBecomesOfItsGoalOrItsView) {
    enum class Mishap { GoalGoes, ViewGoes, GoalForgetsItsListeners };
    for (const Mishap mishap : {Mishap::GoalGoes, Mishap::ViewGoes, Mishap::GoalForgetsItsListeners}) {
        SCOPED_TRACE(static_cast<int>(mishap));
        // A new scene for each mishap gives each one an empty wallet, so 20 coins means one
        // credit.
        VisualScene scene;
        auto& goal = scene.AddCoinGoal({0.f, 900.f});
        scene.Frames(1);
        scene.Give(std::make_shared<CoinsWithItems>(20, 3));
        // Three frames leave the items in mid-air, well short of the 0.3 seconds a flight takes.
        scene.Frames(3);
        if (mishap == Mishap::GoalGoes) Engine::Destroy(goal.sceneObject());
        if (mishap == Mishap::ViewGoes) Engine::Destroy(scene.view->sceneObject());
        // Clearing the list drops whatever waits on the goal for the landing, so the credit must
        // not depend on that list alone.
        if (mishap == Mishap::GoalForgetsItsListeners) goal.OnAnimationCompleted.clear();
        scene.Seconds(1.f);
        EXPECT_EQ(scene.rewards.coins(), Amount(20));
        EXPECT_EQ(scene.rewards.announced.size(), 1u);
        EXPECT_EQ(scene.ItemsInFlight(), 0u);
    }
}

TEST(VisualRewarder, WithoutItsItemTemplateTheRewardIsCreditedAtOnceAndTheFaultLogged) {
    VisualScene scene;
    scene.view->flyingItemPrefab = "Test/Missing";
    scene.AddCoinGoal({0.f, 900.f});
    scene.Frames(1);
    // Capturing starts just before the reward is given, so the message must come from the launch
    // and not from the view's start.
    TestSupport::LogCapture log;
    scene.Give(RewardsContext::CoinReward(12));
    EXPECT_EQ(scene.rewards.coins(), Amount(12));
    EXPECT_TRUE(log.ContainsPart("There is no flying reward item template at \"Test/Missing\""));
    scene.Seconds(1.f);
    EXPECT_EQ(scene.rewards.announced.size(), 1u);
}

TEST(VisualRewarder, MapsScreenPointsIntoItsOwnRectangleAroundItsCentre) {
    VisualScene scene;
    scene.canvas->GetComponent<Engine::Canvas>()->SetScaleFactor(2.f);  // the view is 500 x 1000 units
    scene.Frames(1);
    // From the centre (500, 1000) the point lies at (-250, 500) pixels, and dividing by the scale
    // factor 2 gives (-125, 250). The depth of 7 plays no part.
    EXPECT_EQ(scene.view->CanvasPoint({250.f, 1500.f, 7.f}), Engine::Vector2(-125.f, 250.f));
    EXPECT_EQ(scene.view->CanvasPoint({500.f, 1000.f, 0.f}), Engine::Vector2(0.f, 0.f));
}

TEST(VisualRewarder, AHugeItemCountFliesACappedNumberOfItemsAndCreditsOnce) {
    VisualScene scene;
    scene.AddCoinGoal({0.f, 900.f});
    scene.Frames(1);
    scene.Give(std::make_shared<CoinsWithItems>(5, 100000));
    EXPECT_EQ(scene.ItemsInFlight(), static_cast<std::size_t>(VisualRewarder::kMaxFlyingItems));
    // Longer than in the other tests because the items of one reward land one after another, and
    // the capped number needs more time to clear.
    scene.Seconds(6.f);
    EXPECT_EQ(scene.ItemsInFlight(), 0u);
    EXPECT_EQ(scene.rewards.coins(), Amount(5));
    EXPECT_EQ(scene.rewards.announced.size(), 1u);
}

TEST(VisualRewarder, ABurstTakesItsRateFromItsCurveAtTheNormalisedAmountAndItsMaterialFromTheTuning) {
    VisualScene scene;
    scene.runtime().resources().RegisterTemplate("Test/Burst", [](Engine::SceneObject& root) {
        auto& system = root.AddComponent<Engine::ParticleSystem>();
        // The rate is 80 times a line rising from 0 to 1. An amount of 25 against a maximum of 100
        // reads that line at 0.25, so the burst runs at 80 * 0.25 = 20.
        system.emission.rateOverTime =
            Engine::MinMaxCurve(80.f, Engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
        root.AddComponent<Engine::ParticleSystemRenderer>();
    });
    scene.view->explosionPrefab = "Test/Burst";
    RewardOptionsItem star;
    star.Type = RewardType::Star;
    star.MaxExplosionWhen = 100;
    star.Particles.name = "Starry";
    scene.view->rewards = {star};

    scene.view->ShowParticlesExplosion(std::make_shared<StarReward>(25), {1.f, 2.f, 3.f});
    auto* burst = scene.runtime().FindObjectOfType<Engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), Engine::Vector3(1.f, 2.f, 3.f));
    EXPECT_FLOAT_EQ(burst->emission.rateOverTime.Evaluate(0.f), 20.f);
    // The same 20 at both ends shows that the curve was replaced by one fixed rate. Left as it
    // was, it would give 0 at the start and 80 at the end.
    EXPECT_FLOAT_EQ(burst->emission.rateOverTime.Evaluate(1.f), 20.f);
    EXPECT_EQ(burst->GetComponent<Engine::ParticleSystemRenderer>()->material.name, "Starry");

    scene.view->explosionPrefab = "Test/Missing";
    // Unlike a missing item template, which is logged and credited at once, a missing burst
    // template throws, so the caller has to deal with it.
    EXPECT_THROW(scene.view->ShowParticlesExplosion(std::make_shared<StarReward>(25), {}),
                 std::runtime_error);
}

struct ShowCase {
    const char* name;
    double punchAt;       // seconds after it appeared; negative: never
    double nextFlightAt;  // another animation towards it; negative: none
    double hideAfter;     // the earliest time it may start sliding out
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class HiddenGoalTimingTest : public testing::TestWithParam<ShowCase> {};

// Drives the goal by hand, without a flight, and steps frames until the panel switches itself off.
// The measured time must fall in a narrow window after the expected start of the slide out.
TEST_P(HiddenGoalTimingTest, StaysUpLongEnoughThenSlidesAwayToWhereItRests) {
    const ShowCase& c = GetParam();
    VisualScene scene;
    auto& goal = scene.AddHiddenGoal({-400.f, 500.f});
    scene.Frames(1);
    Engine::SceneObject& panel = *goal.parentObject;
    // Has to be read before the animation starts, because that call moves the panel aside by
    // leftOffset.
    const Engine::Vector3 resting = panel.transform().localPosition();

    goal.OnAnimationStart();
    const double appeared = scene.Now();
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, resting.x - goal.leftOffset);
    bool punched = false;
    bool flewAgain = false;
    double hidden = -1.0;
    // The limit ends the loop if the panel stays up; hidden then remains negative and the fatal
    // check below reports it.
    while (scene.Now() - appeared < 8.0) {
        scene.Frames(1);
        const double since = scene.Now() - appeared;
        // Fires once, on the first frame at or past the set time, so it can come up to a frame
        // late. The slack of three frames in the upper bound allows for that.
        if (c.punchAt >= 0 && !punched && since >= c.punchAt) {
            goal.Punch();
            punched = true;
        }
        if (c.nextFlightAt >= 0 && !flewAgain && since >= c.nextFlightAt) {
            goal.OnAnimationStart();
            flewAgain = true;
        }
        if (!panel.activeSelf()) {
            hidden = since;
            break;
        }
    }
    ASSERT_GE(hidden, 0.0) << "it never hid";
    // Hidden once it has slid out for showTime.
    EXPECT_GE(hidden, c.hideAfter + goal.showTime - 1e-6);
    EXPECT_LE(hidden, c.hideAfter + goal.showTime + 3 * kFrame);
    // The panel is put back after sliding out. If it stayed where the slide ended, the next
    // appearance would start from a shifted place.
    EXPECT_EQ(panel.transform().localPosition(), resting);
}

// The expected times fit a stay of two seconds that lasts at least 0.7 seconds past a punch: 1.0 +
// 0.7 is below 2.0, so 2.0 holds, while 1.8 + 0.7 gives 2.5. A flight at 1.5, with the panel up,
// adds two seconds to the end at 2.0 and gives 4.0. One at 2.05, during the slide out, starts a
// new stay and gives 4.05.
INSTANTIATE_TEST_SUITE_P(Cases, HiddenGoalTimingTest,
                         testing::Values(ShowCase{"PunchedOneSecondAfterAppearing", 1.0, -1.0, 2.0},
                                         ShowCase{"PunchedLate", 1.8, -1.0, 2.5},
                                         ShowCase{"AnotherFlightWhileUp", -1.0, 1.5, 4.0},
                                         ShowCase{"AnotherFlightWhileSlidingOut", -1.0, 2.05, 4.05}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace RewardsTests

namespace RewardsTests {
namespace {

TEST(HiddenRewardGoal, OnItsOwnPanelAPunchMidSlideDoesNotStopTheSlide) {
    VisualScene scene;
    auto& panel = scene.canvas->CreateChild("Panel");
    Engine::RectTransform::Of(panel).SetAnchoredPosition({-400.f, 500.f});
    auto& goal = panel.AddComponent<HiddenRewardGoal>();
    // Goal and panel share one transform here, so the punch scales the same object that the slide
    // is moving. Stopping every tween on that transform would leave the panel stranded halfway.
    goal.parentObject = &panel;
    scene.Frames(1);
    const Engine::Vector3 resting = panel.transform().localPosition();

    goal.OnAnimationStart();
    scene.Frames(2);
    goal.Punch();
    // Long enough for the slide in to finish, yet well inside the two-second stay, so the panel
    // must be both visible and at rest.
    scene.Seconds(0.5f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.transform().localPosition(), resting);
}

}  // namespace
}  // namespace RewardsTests
