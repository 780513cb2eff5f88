#pragma once

#include <Brisendo.Analytics/Interfaces.h>

namespace Brisendo::Analytics {

// The Facebook app-events adapter: nothing is sent while the Facebook SDK is not initialised; purchases
// are logged with the item type mapped to the item id and the transaction id.
class FacebookAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    std::vector<std::string> Tags() const override;
    void TrackGameEvent(const std::string& eventName, const EventParameters& parameters) override;
    void TrackBusinessEvent(const std::string& currency, double amount, const SpendingInfo& info,
                            const std::string& cartType, const std::string& receiptInApp,
                            const std::string& transactionId) override;
};

}  // namespace Brisendo::Analytics
