/*
 * Builds BalanceMath and the two providers it reads by plain constructor calls, over configuration
 * a test can change, and lets the test set the inputs of the formulas. The services share one
 * ProtoConfig, one PlayerStats and one GameSceneConfig with the fixture. Player levels are raised
 * with SetLevels, and the outcome of a jump is stored with StoreJump before a formula that depends
 * on it is read.
 */
#pragma once

#include <Game.Proto.Shared/BalanceMath.h>
#include <Game.Proto.Shared/ConstProvider.h>
#include <Game.Proto.Shared/FloorHardnessProvider.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/ProtoConfig.h>

#include <Game.Flow/GameSceneConfig.h>
#include <Game.Flow/JumpConfig.h>

#include <memory>

namespace BalanceTests {

using namespace Game::Proto::Shared;

// Constants whose values differ from one another, so that a formula reading the wrong one shows.
inline ConstantsConfig DistinctConstants() {
    ConstantsConfig c;
    c.DefaultHelmetHp = 10.f;
    c.HelmetCoef = 3.f;
    c.DefaultMaxHp = 20.f;
    c.SpeedCoef = 5.f;
    c.JumpCoef = 7.f;
    c.DefaultMaxJumpHeight = 11.f;
    c.MaxSpeed = 25.f;
    c.SpeedHpCoef = 1.5f;
    c.DefaultAcceleration = 20.f;
    c.DecelerationTime = 0.5f;
    c.BoosterMaxUseTime = 2.f;
    c.BoosterMaxReplenishTime = 4.f;
    c.BoosterDelayBeforeReplenish = 0.5f;
    c.MultiplierIncreasePerLevel = 0.25f;
    return c;
}

// The balance services over hand-made configuration, wired directly.
struct BalanceFixture {
    explicit BalanceFixture(ConstantsConfig constants = DistinctConstants(), bool tripleJump = false) {
        config->Constants = constants;
        // The jump settings need an object of their own before the flag on the next line can be
        // written.
        sceneConfig->JumpConfig = std::make_shared<Game::Flow::JumpConfig>();
        sceneConfig->JumpConfig->UseTripleJump = tripleJump;
        constProvider = std::make_shared<ConstProvider>(config);
        hardness = std::make_shared<FloorHardnessProvider>(config);
        // Built last, because it takes the two providers made just above.
        balance = std::make_shared<BalanceMath>(hardness, constProvider, stats, sceneConfig, config);
    }

    // Levels only go up: a target at or below the present level changes nothing. SetLevels(2, 0,
    // 1) on new stats upgrades index 0 twice and index 2 once.
    void SetLevels(int jump, int speed, int helmet, int multiplier = 0) {
        const int levels[] = {jump, speed, helmet, multiplier};
        for (int upgrade = 0; upgrade < 4; ++upgrade) {
            while (stats->GetLevelByIndex(upgrade) < levels[upgrade]) stats->Upgrade(upgrade);
        }
    }
    void StoreJump(float score, bool failed = false) {
        balance->SetPerfectionScore(score);
        balance->SetFailedJump(failed);
    }

    // These three are made by their initializers, before the constructor body runs and uses them.
    // The three services below stay null until that body assigns them.
    std::shared_ptr<ProtoConfig> config = std::make_shared<ProtoConfig>();
    std::shared_ptr<Game::Flow::GameSceneConfig> sceneConfig = std::make_shared<Game::Flow::GameSceneConfig>();
    std::shared_ptr<PlayerStats> stats = std::make_shared<PlayerStats>();
    std::shared_ptr<ConstProvider> constProvider;
    std::shared_ptr<FloorHardnessProvider> hardness;
    std::shared_ptr<BalanceMath> balance;
};

}  // namespace BalanceTests
