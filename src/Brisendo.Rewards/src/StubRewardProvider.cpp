/*
 * Stands for a service with no gifts: fetching completes with a null pointer, and accepting
 * completes without doing anything.
 */
#include <Brisendo.Rewards/RemoteRewards.h>

namespace Brisendo::Rewards {

AsyncTools::Task<std::shared_ptr<RemoteRewards>> StubRewardProvider::FetchPendingRewardsAsync() {
    return AsyncTools::FromResult(std::shared_ptr<RemoteRewards>());
}

AsyncTools::Task<void> StubRewardProvider::AcceptRemoteRewards() { return AsyncTools::CompletedTask(); }

}  // namespace Brisendo::Rewards
