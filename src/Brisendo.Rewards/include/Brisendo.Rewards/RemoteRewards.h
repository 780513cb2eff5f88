#pragma once

#include <AsyncTools/Task.h>
#include <Brisendo.Rewards/CurrencyReward.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brisendo::Rewards {

// Gifts of currency decided outside the game (by a support service, say): a provider is asked for
// the pending ones, they are shown in a window with a message and given when the player closes it,
// and then the provider is told they were accepted. No module binds a provider or the command here:
// the feature is present but dormant.

// What a provider hands over: the gifts and the message that comes with them.
struct RemoteRewards {
    std::vector<std::shared_ptr<CurrencyReward>> Currencies;
    std::string Message;
};

// A plain description of a gift, as a service would send it.
struct RemoteRewardDescription {
    std::string Message;
    std::int32_t Gems = 0;
    std::int32_t Bucks = 0;
    std::int32_t Coins = 0;
};

class IRemoteRewardProvider {
public:
    virtual ~IRemoteRewardProvider() = default;
    // The pending gifts, or null when nothing is pending.
    virtual AsyncTools::Task<std::shared_ptr<RemoteRewards>> FetchPendingRewardsAsync() = 0;
    // Completes once the service knows that the gifts were given.
    virtual AsyncTools::Task<void> AcceptRemoteRewards() = 0;
};

// Never has anything pending; accepting completes at once.
class StubRewardProvider final : public IRemoteRewardProvider {
public:
    AsyncTools::Task<std::shared_ptr<RemoteRewards>> FetchPendingRewardsAsync() override;
    AsyncTools::Task<void> AcceptRemoteRewards() override;
};

}  // namespace Brisendo::Rewards
