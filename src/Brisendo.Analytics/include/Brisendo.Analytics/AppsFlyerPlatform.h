#pragma once

#include <Brisendo.Analytics/Interfaces.h>

namespace Brisendo::Analytics {

// The AppsFlyer adapter: in-app events with text values ("TotalSeconds" is not sent: AppsFlyer bills
// by event); purchases as "af_purchase".
class AppsFlyerPlatform final : public IAnalyticsPlatform {
public:
    std::vector<std::string> Tags() const override;
    void TrackGameEvent(const std::string& eventName, const EventParameters& parameters) override;
    void TrackBusinessEvent(const std::string& currency, double amount, const SpendingInfo& info,
                            const std::string& cartType, const std::string& receiptInApp,
                            const std::string& transactionId) override;
};

}  // namespace Brisendo::Analytics
