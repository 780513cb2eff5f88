#include <Brisendo.Analytics/YandexMetricaAnalyticsPlatform.h>
#include <Sdk/AnalyticsServices.h>

#include "SdkValues.h"

namespace Brisendo::Analytics {

std::vector<std::string> YandexMetricaAnalyticsPlatform::Tags() const { return {"appmetrica", "am"}; }

void YandexMetricaAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                                    const EventParameters& parameters) {
    Sdk::AppMetrica::ReportEvent(eventName, detail::ToSdkParameters(parameters));
    // The level funnel is read in near real time: these two do not wait in the SDK's buffer.
    if (eventName == "level_start" || eventName == "level_finish") Sdk::AppMetrica::SendEventsBuffer();
}

void YandexMetricaAnalyticsPlatform::TrackBusinessEvent(const std::string& currency, double amount,
                                                        const SpendingInfo&, const std::string&,
                                                        const std::string&, const std::string&) {
    Sdk::AppMetrica::ReportRevenue(amount, currency);
}

}  // namespace Brisendo::Analytics
