#include <Brisendo.Core/AutoInstalledModules.h>
#include <Brisendo.Rewards/RewardDataFactory.h>
#include <Brisendo.Rewards/Rewarder.h>
#include <Brisendo.Rewards/RewarderSaveData.h>
#include <Brisendo.Rewards/RewardsInstaller.h>
#include <Brisendo.Saves/SaveInjector.h>

namespace Brisendo::Rewards {

void RewardsInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<IRewarder>().To<Rewarder>().ToSingleton();
    InjectionBinder->Bind<IRewardDataFactory>().To<RewardDataFactory>().ToSingleton();
    Saves::SaveInjector::Register<RewarderSaveData>();
}

JETFALL_AUTO_INSTALLED_MODULE(RewardsInstaller, "Brisendo.Rewards");

}  // namespace Brisendo::Rewards
