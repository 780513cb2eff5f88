#pragma once

#include <Brisendo.Analytics/Interfaces.h>

namespace Brisendo::Analytics {

// The Firebase adapter: events with typed parameters (flags and amounts as text); purchases are not
// sent (Firebase learns of them from the store).
class FirebaseAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    std::vector<std::string> Tags() const override;
    void TrackGameEvent(const std::string& eventName, const EventParameters& parameters) override;
    void TrackBusinessEvent(const std::string& currency, double amount, const SpendingInfo& info,
                            const std::string& cartType, const std::string& receiptInApp,
                            const std::string& transactionId) override;
};

}  // namespace Brisendo::Analytics
