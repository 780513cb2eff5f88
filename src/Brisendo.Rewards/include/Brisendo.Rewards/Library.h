#pragma once

// Brisendo.Rewards: giving rewards (into the wallet, with optional visual effects) and the reward
// data that describes them in configurations.
//
// Entry points: RewardsInstaller (the module), IRewarder with Reward, CurrencyReward and
// RewardOptions, IRewardDataFactory with RewardData and its converters (RegisterRewardDataConverter<T>, what
// a library's registration function marks), and the scene's side of animated rewards: VisualRewarder
// (IVisualRewarder) with its tuning (OptionsItem, ParticlesCountType), the goals items fly to
// (RewardGoal, SimpleRewardGoal, CurrencyRewardGoal, HiddenRewardGoal) and FlyingRewardItem.
// Gifts decided outside the game (RemoteRewards.h): IRemoteRewardProvider with StubRewardProvider,
// RemoteRewardsWindow and TryGiveRemoteRewardsCommand, which nothing binds in this game.
// Builds on: Brisendo.Wallet, Brisendo.Currencies, Brisendo.Saves, Brisendo.Ui, Brisendo.Core,
// Game.Flow, AsyncTools, Binding, Serialization, Engine, Inject, Tween.
//
// RegisterLibrary registers the library's parts (its module, configuration classes, records...) in
// the program's registry; the program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Brisendo::Rewards {

void RegisterLibrary(Core::Registry& registry);

}  // namespace Brisendo::Rewards
