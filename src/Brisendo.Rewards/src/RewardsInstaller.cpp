/*
 * Binds the rewarder as a singleton and the data factory as a ready value, built from the
 * converter classes registered so far.
 */
#include <Brisendo.Rewards/RewardDataFactory.h>
#include <Brisendo.Rewards/Rewarder.h>
#include <Brisendo.Rewards/RewardsInstaller.h>

namespace Brisendo::Rewards {

void RewardsInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<IRewarder>().To<Rewarder>().ToSingleton();
    InjectionBinder->Bind<IRewardDataFactory>().ToValue(std::make_shared<RewardDataFactory>(converters_));
}

}  // namespace Brisendo::Rewards
