#pragma once

#include <Brisendo.Analytics/Interfaces.h>

namespace Brisendo::Analytics {

// The AppMetrica adapter: events with their parameters (amounts as text), sent at once at the start and
// the end of a level; purchases as revenue (price and currency only).
class YandexMetricaAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    std::vector<std::string> Tags() const override;
    void TrackGameEvent(const std::string& eventName, const EventParameters& parameters) override;
    void TrackBusinessEvent(const std::string& currency, double amount, const SpendingInfo& info,
                            const std::string& cartType, const std::string& receiptInApp,
                            const std::string& transactionId) override;
};

}  // namespace Brisendo::Analytics
