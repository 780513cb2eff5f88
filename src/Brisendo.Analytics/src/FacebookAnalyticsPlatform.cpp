/*
 * Forwards events and purchases to the Facebook SDK. Both methods ask the SDK for its state on
 * each call, so what arrives before initialisation is dropped, not queued.
 */
#include <Brisendo.Analytics/FacebookAnalyticsPlatform.h>
#include <Sdk/AnalyticsServices.h>

#include "SdkValues.h"

namespace Brisendo::Analytics {

std::vector<std::string> FacebookAnalyticsPlatform::Tags() const { return {"facebook", "fb"}; }

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                               const EventParameters& parameters) {
    if (!Sdk::FacebookSdk::IsInitialized()) return;
    Sdk::FacebookSdk::LogAppEvent(eventName, std::nullopt, detail::ToSdkParameters(parameters));
}

void FacebookAnalyticsPlatform::TrackBusinessEvent(const std::string& currency, double amount,
                                                   const SpendingInfo& info, const std::string&,
                                                   const std::string&, const std::string& transactionId) {
    if (!Sdk::FacebookSdk::IsInitialized()) return;
    // The price is narrowed to a float, which keeps about seven digits: 1234567.89 becomes
    // 1234567.875. The item type serves as a parameter name, so ("coins", "pack1") is logged as
    // coins = pack1.
    Sdk::FacebookSdk::LogPurchase(static_cast<float>(amount), currency,
                                  {{info.ItemType, info.ItemId}, {"fb_transaction_id", transactionId}});
}

}  // namespace Brisendo::Analytics
