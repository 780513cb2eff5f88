/*
 * Passes game events to Firebase with their parameters converted by ToFirebaseParameters. It holds
 * no state and does not check whether the SDK is ready.
 */
#include <Brisendo.Analytics/FirebaseAnalyticsPlatform.h>
#include <Sdk/AnalyticsServices.h>

#include "SdkValues.h"

namespace Brisendo::Analytics {

std::vector<std::string> FirebaseAnalyticsPlatform::Tags() const { return {"firebase", "fr"}; }

void FirebaseAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                               const EventParameters& parameters) {
    Sdk::FirebaseAnalytics::LogEvent(eventName, detail::ToFirebaseParameters(parameters));
}

// Empty on purpose: the hub still calls this for each purchase, and the interface requires it.
void FirebaseAnalyticsPlatform::TrackBusinessEvent(const std::string&, double, const SpendingInfo&,
                                                   const std::string&, const std::string&,
                                                   const std::string&) {}

}  // namespace Brisendo::Analytics
