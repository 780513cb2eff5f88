#pragma once

#include <Brisendo.Analytics/EventParameters.h>
#include <Sdk/AnalyticsServices.h>

namespace Brisendo::Analytics::detail {

// Parameters for the services that take numbers, flags and texts as they are (AppMetrica, Facebook):
// whole numbers stay whole, floating-point numbers stay numbers, amounts become their text form.
Sdk::SdkParameters ToSdkParameters(const EventParameters& parameters);

// Parameters for Firebase, which has whole-number, floating-point and text parameters only: flags
// and amounts become their text form.
std::vector<Sdk::FirebaseAnalytics::Parameter> ToFirebaseParameters(const EventParameters& parameters);

// An amount of money in invariant decimal notation, without an exponent: "0.99", "1250".
std::string DecimalText(double amount);

}  // namespace Brisendo::Analytics::detail
