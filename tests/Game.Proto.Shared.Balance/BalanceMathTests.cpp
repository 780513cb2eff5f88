/*
 * Pins down the arithmetic of the game balance: jump quality, jump height, acceleration,
 * deceleration, hit points at impact and floor breaking. A fixture supplies the constants, a test
 * sets levels and a stored jump, and the result is compared with a number worked out by hand. The
 * stored score ties the groups together, since it decides the label, the booster's share of the
 * acceleration and the character's hit points. Larger groups are tables of cases run by one
 * parameterized test. Some checks compare floats exactly on purpose, to fix the order of the
 * additions.
 */
#include "BalanceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace BalanceTests {
namespace {

// ---- Jump quality -------------------------------------------------------------------------------

struct TapCase {
    // Signed: negative is an early tap, positive a late one.
    float distance;
    bool tripleJump;
    float score;  // expected, to a few float steps
    PerfectionScoreLabel label;
};

// GoogleTest prints the parameter of a failing case with this operator. It has to stay in the
// namespace of the type to be found; without it the case shows up as raw bytes.
std::ostream& operator<<(std::ostream& out, const TapCase& c) {
    return out << "tap " << c.distance << (c.tripleJump ? " triple" : " ordinary");
}

class TapQuality : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapQuality, ScoreAndLabelFollowTheTapDistance) {
    const TapCase& c = GetParam();
    BalanceFixture f(DistinctConstants(), c.tripleJump);
    const float score = f.balance->JumpPerfectionFromDistance(c.distance);
    // The expected scores fit (2 / pi) x atan(distance / w), with w = 2 for late taps and 7 for
    // early ones. For 0.5 late that is 0.6366 x atan(0.25) = 0.15596.
    EXPECT_NEAR(score, c.score, 2e-6f);
    // The label is read from the stored jump, not from the distance, so the score has to be stored
    // first.
    f.StoreJump(score);
    EXPECT_EQ(f.balance->GetPerfectionScoreLabel(), c.label);
}

INSTANTIATE_TEST_SUITE_P(Taps, TapQuality,
                         ::testing::Values(TapCase{0.f, false, 0.f, PerfectionScoreLabel::Perfect},
                                           TapCase{0.f, true, 0.f, PerfectionScoreLabel::Perfect},
                                           TapCase{-7.f, false, -0.5f, PerfectionScoreLabel::NoLabel},
                                           TapCase{-7.f, true, -0.5f, PerfectionScoreLabel::NoLabel},
                                           TapCase{2.f, false, 0.5f, PerfectionScoreLabel::NoLabel},
                                           TapCase{2.f, true, 0.5f, PerfectionScoreLabel::NoLabel},
                                           // 0.5 late scores about 0.156: perfect in the ordinary game only.
                                           TapCase{0.5f, false, 0.1559583f, PerfectionScoreLabel::Perfect},
                                           TapCase{0.5f, true, 0.1559583f, PerfectionScoreLabel::Nice},
                                           // The same 0.5 early is forgiven far more.
                                           TapCase{-0.5f, true, -0.0453957f, PerfectionScoreLabel::Perfect}));

// Checks the shape of the curve, apart from single values: its symmetry, bounds, sign and
// direction.
TEST(TapQualityShape, EarlyTapsAreForgivenSevenToTwoAndScoresStayInsideOne) {
    BalanceFixture f;
    const BalanceMath& b = *f.balance;
    // 7 units early is exactly as bad as 2 units late.
    EXPECT_EQ(b.JumpPerfectionFromDistance(-7.f), -b.JumpPerfectionFromDistance(2.f));
    // Half of each width gives the same score too, so the whole early side is the late side
    // stretched by 7 / 2.
    EXPECT_EQ(b.JumpPerfectionFromDistance(-3.5f), -b.JumpPerfectionFromDistance(1.f));
    // The huge distances probe the bounds and the tiny ones the sign. The lower bound is strict,
    // while the upper one lets a late tap round to exactly 1.
    for (float d : {-1e6f, -70.f, -1e-3f, 1e-3f, 20.f, 1e6f}) {
        const float s = b.JumpPerfectionFromDistance(d);
        EXPECT_GT(s, -1.f) << d;
        EXPECT_LE(s, 1.f) << d;
        EXPECT_EQ(std::signbit(s), std::signbit(d)) << d;
    }
    // Later is worse, and earlier is worse: the score moves away from 0 on both sides.
    EXPECT_LT(b.JumpPerfectionFromDistance(1.f), b.JumpPerfectionFromDistance(2.f));
    EXPECT_GT(b.JumpPerfectionFromDistance(-1.f), b.JumpPerfectionFromDistance(-2.f));
}

struct ScoreCase {
    float score;
    bool tripleJump;
    bool alwaysPerfect;
    // What is left of a perfect jump, normally 1 - |score|, so 0.2 and -0.2 would both give 0.8.
    float abs;
    PerfectionScoreLabel label;
};

std::ostream& operator<<(std::ostream& out, const ScoreCase& c) {
    return out << "score " << c.score << (c.tripleJump ? " triple" : " ordinary") << (c.alwaysPerfect ? " always perfect" : "");
}

// Makes a test name from the case. GoogleTest accepts letters, digits and underscores and wants
// unique names, so the minus sign becomes m and the index goes last. The third case, -0.05 in the
// triple-jump variant, becomes Scorem50Triple_2.
std::string Describe(const ::testing::TestParamInfo<ScoreCase>& info) {
    const ScoreCase& c = info.param;
    std::string name = "Score" + std::to_string(static_cast<int>(std::lround(c.score * 1000))) + (c.tripleJump ? "Triple" : "Ordinary") +
                       (c.alwaysPerfect ? "AlwaysPerfect" : "");
    for (char& ch : name) {
        if (ch == '-') ch = 'm';
    }
    return name + "_" + std::to_string(info.index);
}

class StoredScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(StoredScore, GivesItsAbsoluteScoreAndLabel) {
    const ScoreCase& c = GetParam();
    BalanceFixture f(DistinctConstants(), c.tripleJump);
    f.config->Debug.AlwaysPerfect = c.alwaysPerfect;
    // A score of 1 is stored together with the failed flag. That flag is what denies the label
    // when perfection is forced.
    f.StoreJump(c.score, c.score >= 1.f);
    EXPECT_FLOAT_EQ(f.balance->AbsPerfectionScore(), c.abs);
    EXPECT_EQ(f.balance->GetPerfectionScoreLabel(), c.label);
}

// In the ordinary game a score below 0.2 is perfect, in the triple-jump variant below 0.1. Nice
// reaches up to 0.4 in both, measured on the size of the score, whatever its sign.
INSTANTIATE_TEST_SUITE_P(
    Scores, StoredScore,
    ::testing::Values(
        // Nearly perfect: rounded up to perfect only in the triple-jump variant.
        ScoreCase{0.05f, true, false, 1.f, PerfectionScoreLabel::Perfect},
        ScoreCase{0.05f, false, false, 0.95f, PerfectionScoreLabel::Perfect},
        ScoreCase{-0.05f, true, false, 1.f, PerfectionScoreLabel::Perfect},
        // The thresholds themselves are outside their label.
        ScoreCase{0.1f, true, false, 0.9f, PerfectionScoreLabel::Nice},
        ScoreCase{0.19f, false, false, 0.81f, PerfectionScoreLabel::Perfect},
        ScoreCase{0.2f, false, false, 0.8f, PerfectionScoreLabel::Nice},
        ScoreCase{-0.3f, false, false, 0.7f, PerfectionScoreLabel::Nice},
        ScoreCase{0.39f, true, false, 0.61f, PerfectionScoreLabel::Nice},
        ScoreCase{0.4f, false, false, 0.6f, PerfectionScoreLabel::NoLabel},
        ScoreCase{-0.5f, false, false, 0.5f, PerfectionScoreLabel::NoLabel},
        ScoreCase{0.5f, true, false, 0.5f, PerfectionScoreLabel::NoLabel},
        // A failed jump stores 1: nothing of a perfect jump is left.
        ScoreCase{1.f, false, false, 0.f, PerfectionScoreLabel::NoLabel},
        ScoreCase{1.f, true, false, 0.f, PerfectionScoreLabel::NoLabel},
        // Forced perfection: every score counts whole and is labelled perfect, unless it is a failure.
        ScoreCase{0.5f, false, true, 1.f, PerfectionScoreLabel::Perfect},
        ScoreCase{-0.99f, true, true, 1.f, PerfectionScoreLabel::Perfect},
        ScoreCase{1.f, false, true, 1.f, PerfectionScoreLabel::NoLabel},
        ScoreCase{1.f, true, true, 1.f, PerfectionScoreLabel::NoLabel}),
    Describe);

// Plain storage: the values come back exactly, with no rounding or clamping, and the player's
// stats are the same object and not a copy.
TEST(JumpState, KeepsWhatTheCharacterStores) {
    BalanceFixture f;
    f.balance->SetPerfectionScore(-0.25f);
    f.balance->SetFailedJump(true);
    f.balance->SetJumpPeek(42.5f);
    EXPECT_EQ(f.balance->PerfectionScore(), -0.25f);
    EXPECT_TRUE(f.balance->FailedJump());
    EXPECT_EQ(f.balance->JumpPeek(), 42.5f);
    auto other = std::make_shared<PlayerStats>();
    f.balance->SetPlayerStats(other);
    EXPECT_EQ(f.balance->PlayerStats(), other);
}

// ---- Jump height and acceleration ---------------------------------------------------------------

TEST(JumpHeight, GrowsWithTheJumpLevelAndReadsConstantsAtTheCall) {
    BalanceFixture f;
    EXPECT_EQ(f.balance->GetJumpHeight(), 11.f);
    f.SetLevels(2, 3, 4);
    // Speed level 3 and helmet level 4 are set as well, so the result also shows that they add
    // nothing to the height.
    EXPECT_EQ(f.balance->GetJumpHeight(), 11.f + 7.f * 2);
    // Configuration applied later (a remote value) is seen at once.
    f.config->Constants.JumpCoef = 1.5f;
    // 11 + 1.5 x 2 = 14, with the levels left as they were.
    EXPECT_EQ(f.balance->GetJumpHeight(), 14.f);
}

// One call for the acceleration: the current speed, whether the booster is on, the stored score,
// the speed level and the result.
struct AccelerationCase {
    float speed;
    bool booster;
    float score;
    int speedLevel;
    float expected;
};

std::ostream& operator<<(std::ostream& out, const AccelerationCase& c) {
    return out << "v " << c.speed << (c.booster ? " booster" : "") << " score " << c.score << " speed level " << c.speedLevel;
}

class Acceleration : public ::testing::TestWithParam<AccelerationCase> {};

TEST_P(Acceleration, FollowsSpeedBoosterAndJumpQuality) {
    const AccelerationCase& c = GetParam();
    BalanceFixture f;  // DefaultAcceleration 20, MaxSpeed 25, SpeedCoef 5
    // Jump level 4 and helmet level 6 must not show up in any expected value.
    f.SetLevels(4, c.speedLevel, 6);
    f.StoreJump(c.score);
    // With level 3, score 0.5 and the booster on: 20 + 3 + 5 x 3 x (1 - 0.5) = 30.5. Without the
    // booster the last term is gone, and from speed 25 upwards so is everything else.
    EXPECT_FLOAT_EQ(f.balance->GetCharacterAcceleration(c.speed, c.booster), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Acceleration,
                         ::testing::Values(
                             // No levels, no booster: the base acceleration alone.
                             AccelerationCase{10.f, false, 0.f, 0, 20.f},
                             // The speed level is added by itself, booster or not.
                             AccelerationCase{10.f, false, 0.f, 3, 23.f},
                             AccelerationCase{24.99f, false, 0.5f, 3, 23.f},
                             // The booster adds SpeedCoef x level, scaled by the jump's quality.
                             AccelerationCase{10.f, true, 0.f, 3, 38.f}, AccelerationCase{10.f, true, 0.5f, 3, 30.5f},
                             // Without the booster acceleration stops at the maximum speed...
                             AccelerationCase{25.f, false, 0.f, 3, 0.f}, AccelerationCase{40.f, false, 0.f, 3, 0.f},
                             // ...with it the character keeps speeding up past it.
                             AccelerationCase{25.f, true, 0.5f, 3, 30.5f}, AccelerationCase{40.f, true, 0.5f, 3, 30.5f},
                             AccelerationCase{40.f, true, 0.f, 0, 20.f},
                             // A jump with nothing of perfection left gets no booster share.
                             AccelerationCase{10.f, true, 1.f, 3, 23.f}));

// ---- Deceleration -------------------------------------------------------------------------------

struct DecelerationCase {
    // The moment of the call. What counts is its distance from turnOffTime, the moment the booster
    // was released.
    float time;
    float turnOffTime;
    float turnOffSpeed;
    float expected;
};

std::ostream& operator<<(std::ostream& out, const DecelerationCase& c) {
    return out << "t " << c.time << " off at " << c.turnOffTime << " with " << c.turnOffSpeed;
}

class Deceleration : public ::testing::TestWithParam<DecelerationCase> {};

// The rate is (turnOffSpeed - MaxSpeed) / DecelerationTime, so (35 - 25) / 0.5 = 20. It depends on
// the speed at release and not on the present one, which keeps it constant over the window.
TEST_P(Deceleration, SlowsBackToMaxSpeedWithinTheWindowOnly) {
    const DecelerationCase& c = GetParam();
    BalanceFixture f;  // DecelerationTime 0.5, MaxSpeed 25
    EXPECT_FLOAT_EQ(f.balance->GetDeceleration(c.time, c.turnOffTime, c.turnOffSpeed), c.expected);
}

// The last case gives (20 - 25) / 0.5 = -10: a release below the maximum speed turns the sign, so
// the character is pulled up to that speed.
INSTANTIATE_TEST_SUITE_P(Cases, Deceleration,
                         ::testing::Values(DecelerationCase{10.f, 10.f, 35.f, 20.f},    // released just now
                                           DecelerationCase{10.25f, 10.f, 35.f, 20.f},  // constant over the window
                                           DecelerationCase{10.5f, 10.f, 35.f, 20.f},   // its last instant still counts
                                           DecelerationCase{10.51f, 10.f, 35.f, 0.f},   // over
                                           DecelerationCase{100.f, 10.f, 35.f, 0.f},
                                           DecelerationCase{10.1f, 10.f, 25.f, 0.f},     // released at the maximum speed
                                           DecelerationCase{10.1f, 10.f, 20.f, -10.f}));  // released below it

// With a length of 0 the plain formula would divide by zero: 0 / 0 is NaN for speed 25 and 10 / 0
// is infinite for 35. Both calls are made at the instant of release, which still counts as inside
// the window.
TEST(DecelerationWindow, AWindowOfNoLengthNeverGivesAnEndlessDeceleration) {
    ConstantsConfig constants = DistinctConstants();
    constants.DecelerationTime = 0.f;  // for instance left out of the configuration
    BalanceFixture f(constants);
    for (float speed : {25.f, 35.f}) {
        const float g = f.balance->GetDeceleration(10.f, 10.f, speed);
        EXPECT_TRUE(std::isfinite(g)) << speed;
        EXPECT_EQ(g, 0.f) << speed;
    }
    // A later moment lies outside the empty window, so the ordinary cut-off gives 0.
    EXPECT_EQ(f.balance->GetDeceleration(10.1f, 10.f, 35.f), 0.f);
}

// ---- Hit points ---------------------------------------------------------------------------------

struct ImpactCase {
    const char* name;
    float score;
    // Stored beside the score. It removes the helmet's hit points and the total, even when
    // perfection is forced.
    bool failed;
    bool alwaysPerfect;
    HpAtImpact expected;
};

std::ostream& operator<<(std::ostream& out, const ImpactCase& c) { return out << c.name; }

class Impact : public ::testing::TestWithParam<ImpactCase> {};

TEST_P(Impact, SplitsHitPointsIntoCharacterHelmetAndSpeed) {
    const ImpactCase& c = GetParam();
    BalanceFixture f;
    f.SetLevels(2, 3, 4);
    f.config->Debug.AlwaysPerfect = c.alwaysPerfect;
    f.StoreJump(c.score, c.failed);
    // The names bind by position, so they rely on HpAtImpact declaring its members in this order,
    // as do the braced expectations in the table.
    const auto [character, helmet, speed, total] = f.balance->GetHpAtImpact(10.f);
    EXPECT_FLOAT_EQ(character, c.expected.Character);
    EXPECT_FLOAT_EQ(helmet, c.expected.Helmet);
    EXPECT_FLOAT_EQ(speed, c.expected.Speed);
    // The total is returned by the balance and is not always the sum of the parts: after a failed
    // jump the speed part still reads 15 while the total is 0.
    EXPECT_FLOAT_EQ(total, c.expected.Total);
}

// Levels jump 2, speed 3, helmet 4 at speed 10: character 20 + 5x3 + 7x2 = 49 (times the quality),
// helmet 10 + 3x4 + 5x3 + 7x2 = 51, speed 1.5 x 10 = 15.
INSTANTIATE_TEST_SUITE_P(Cases, Impact,
                         ::testing::Values(ImpactCase{"Perfect", 0.f, false, false, {49.f, 51.f, 15.f, 115.f}},
                                           ImpactCase{"HalfGood", -0.5f, false, false, {24.5f, 51.f, 15.f, 90.5f}},
                                           // A miss carries nothing but its speed, and even that is not counted.
                                           ImpactCase{"Failed", 1.f, true, false, {0.f, 0.f, 15.f, 0.f}},
                                           ImpactCase{"FailedAlwaysPerfect", 1.f, true, true, {49.f, 0.f, 15.f, 0.f}},
                                           ImpactCase{"PoorAlwaysPerfect", 0.5f, false, true, {49.f, 51.f, 15.f, 115.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// No levels are set, so the parts are 1e8 for the character, 1 x 3 for the speed and 3 for the
// helmet.
TEST(ImpactSum, AddsInTheOrderCharacterSpeedHelmetIn32BitFloats) {
    // 1e8 + 3 rounds back to 1e8 in a float, so adding 3 twice leaves 1e8, while adding 6 once (another
    // order, or a wider type) gives 100000008.
    ConstantsConfig c;
    c.DefaultMaxHp = 1e8f;
    c.SpeedHpCoef = 1.f;
    c.DefaultHelmetHp = 3.f;
    BalanceFixture f(c);
    f.StoreJump(0.f);
    const HpAtImpact hp = f.balance->GetHpAtImpact(3.f);
    // Floats near 1e8 are 8 apart, which is why 3 vanishes and 6 rounds up to the next one. The
    // comparison has to be exact: EXPECT_FLOAT_EQ allows four float steps and would accept
    // 100000008 as well.
    EXPECT_EQ(hp.Total, 1e8f);
}

// The level adds 3 and the booster 1 x 3 x 1 = 3. Added one at a time, both vanish beside 1e8;
// summed first, their 6 would round up to 100000008.
TEST(AccelerationSum, AddsTheLevelBeforeTheBoosterShareIn32BitFloats) {
    ConstantsConfig c;
    c.DefaultAcceleration = 1e8f;
    c.SpeedCoef = 1.f;
    c.MaxSpeed = 25.f;
    BalanceFixture f(c);
    f.SetLevels(0, 3, 0);
    f.StoreJump(0.f);
    EXPECT_EQ(f.balance->GetCharacterAcceleration(0.f, true), 1e8f);
}

// ---- Floors -------------------------------------------------------------------------------------

TEST(CanBreakFloor, NeedsStrictlyMoreHitPointsThanTheFloorsHardness) {
    BalanceFixture f;
    f.config->FloorHardness.Default = 12.f;
    // Level 5 has a hardness of its own; other levels fall back to the default of 12.
    f.config->FloorHardness.FloorHardness = {{5, 30.f}};
    struct Case {
        int level;
        float total;
        bool breaks;
    };
    // The same 29 hit points fail on level 5 and succeed on level 6, so an entry counts for its
    // own level and does not carry on to the next.
    for (const Case& c : {Case{5, 30.f, false}, Case{5, 30.0001f, true}, Case{5, 29.f, false}, Case{5, 0.f, false}, Case{4, 12.f, false},
                          Case{4, 12.5f, true}, Case{6, 29.f, true}}) {
        EXPECT_EQ(f.balance->CanBreakFloor(c.level, c.total), c.breaks) << "level " << c.level << ", hp " << c.total;
    }
    // Hardness changed by configuration counts at once.
    f.config->FloorHardness.Default = 100.f;
    // Level 6 broke at 29 a moment ago. The same call now fails against 100, so the hardness is
    // not remembered between calls.
    EXPECT_FALSE(f.balance->CanBreakFloor(6, 29.f));
}

TEST(FloorBreakingTier, IsTheSpeedInStepsOf30RoundedDown) {
    BalanceFixture f;
    struct Case {
        float speed;
        int tier;
    };
    // The negative speeds tell rounding down from cutting off: -0.1 / 30 has to become -1, where a
    // plain cast to int would give 0.
    for (const Case& c : {Case{0.f, 0}, Case{29.99f, 0}, Case{30.f, 1}, Case{59.9f, 1}, Case{60.f, 2}, Case{95.f, 3}, Case{-0.1f, -1},
                          Case{-30.f, -1}, Case{-30.1f, -2}}) {
        // Neither the level nor the acceleration matters.
        EXPECT_EQ(f.balance->GetFloorBreakingTier(0, c.speed, 0.f), c.tier) << c.speed;
        EXPECT_EQ(f.balance->GetFloorBreakingTier(77, c.speed, -500.f), c.tier) << c.speed;
    }
}

// Converting a float that does not fit into an int is undefined in C++, so out-of-range tiers have
// to be clamped before the cast. 1e30 / 30 is far above the largest int, and NaN fits nowhere and
// gets 0.
TEST(FloorBreakingTier, SpeedsBeyondAnIntSaturateAndANonNumberIsTierZero) {
    BalanceFixture f;
    EXPECT_EQ(f.balance->GetFloorBreakingTier(0, 1e30f, 0.f), std::numeric_limits<int>::max());
    EXPECT_EQ(f.balance->GetFloorBreakingTier(0, -std::numeric_limits<float>::infinity(), 0.f), std::numeric_limits<int>::min());
    EXPECT_EQ(f.balance->GetFloorBreakingTier(0, std::numeric_limits<float>::quiet_NaN(), 0.f), 0);
}

// Scoring a tap needs no service and works on a bare object. The jump height needs the constants,
// and the error has to name the interface that is absent.
TEST(BalanceMath, UsedWithoutItsServicesSaysWhatIsMissing) {
    BalanceMath unwired;
    EXPECT_EQ(unwired.JumpPerfectionFromDistance(0.f), 0.f);
    try {
        unwired.GetJumpHeight();
        // Reached only if nothing was thrown. An exception of another type would pass the handler
        // below and be reported by GoogleTest as a failure.
        FAIL() << "expected an error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("IConstProvider"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace BalanceTests
