/*
 * Turns hub events into AppsFlyer's name and text pairs and passes them straight to the SDK,
 * keeping no state. Game event values go through TextOf, while a purchase's amount goes through
 * DecimalText.
 */
#include <Brisendo.Analytics/AppsFlyerPlatform.h>
#include <Sdk/AnalyticsServices.h>

#include "SdkValues.h"

namespace Brisendo::Analytics {

std::vector<std::string> AppsFlyerPlatform::Tags() const { return {"af", "appsflyer"}; }

void AppsFlyerPlatform::TrackGameEvent(const std::string& eventName, const EventParameters& parameters) {
    if (eventName == "TotalSeconds") return;
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(parameters.size());
    for (const auto& [name, value] : parameters) values.emplace_back(name, TextOf(value));
    Sdk::AppsFlyer::sendEvent(eventName, values);
}

void AppsFlyerPlatform::TrackBusinessEvent(const std::string& currency, double amount,
                                           const SpendingInfo& info, const std::string&, const std::string&,
                                           const std::string& transactionId) {
    // The SDK's currency is set before the event is sent, and the event also names it in
    // af_currency.
    Sdk::AppsFlyer::setCurrencyCode(currency);
    // DecimalText keeps the revenue free of exponents: 100000.0 is sent as "100000", where TextOf
    // would give "1e+05". The cart type and the in-app receipt are not sent.
    Sdk::AppsFlyer::sendEvent("af_purchase", {{"af_currency", currency},
                                              {"af_revenue", detail::DecimalText(amount)},
                                              {"af_quantity", "1"},
                                              {"af_content_type", info.ItemType},
                                              {"af_content_id", info.ItemId},
                                              {"af_receipt_id", transactionId}});
}

}  // namespace Brisendo::Analytics
