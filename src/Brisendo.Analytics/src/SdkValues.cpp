/*
 * Converts event parameters into the value types of the service SDKs, for the adapters to use.
 * Both list converters visit each variant value and keep the map's order by name; they differ in
 * flags, which stay flags for ToSdkParameters and become "True" or "False" for Firebase.
 * DecimalText serves purchase amounts.
 */
#include "SdkValues.h"

#include <charconv>
#include <cmath>

namespace Brisendo::Analytics::detail {

Sdk::SdkParameters ToSdkParameters(const EventParameters& parameters) {
    Sdk::SdkParameters result;
    result.reserve(parameters.size());
    for (const auto& entry : parameters) {
        // Named, not a structured binding: the lambda below refers to it, which older compilers refuse.
        const auto& name = entry.first;
        const auto& value = entry.second;
        Sdk::SdkValue converted = std::visit(
            [&](const auto& v) -> Sdk::SdkValue {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
                    // Both integer widths are sent as 64-bit, so a parameter has one integer type
                    // whichever width the game used.
                    return static_cast<std::int64_t>(v);
                } else if constexpr (std::is_same_v<V, float>) {
                    return WidenShown(v);
                } else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, bool> ||
                                     std::is_same_v<V, std::string>) {
                    return v;
                } else {
                    // Only amounts get here. TextOf takes the whole variant, hence `value` and not
                    // `v`.
                    return TextOf(value);
                }
            },
            value);
        result.emplace_back(name, std::move(converted));
    }
    return result;
}

std::vector<Sdk::FirebaseAnalytics::Parameter> ToFirebaseParameters(const EventParameters& parameters) {
    std::vector<Sdk::FirebaseAnalytics::Parameter> result;
    result.reserve(parameters.size());
    for (const auto& entry : parameters) {
        const auto& name = entry.first;
        const auto& value = entry.second;
        // The empty text is a placeholder; each branch of the visit below overwrites it.
        Sdk::FirebaseAnalytics::Parameter parameter{name, std::string()};
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
                    parameter.value = static_cast<std::int64_t>(v);
                } else if constexpr (std::is_same_v<V, float>) {
                    parameter.value = WidenShown(v);
                } else if constexpr (std::is_same_v<V, double>) {
                    parameter.value = v;
                } else {
                    // Flags, texts and amounts share this branch; TextOf returns texts unchanged.
                    parameter.value = TextOf(value);
                }
            },
            value);
        result.push_back(std::move(parameter));
    }
    return result;
}

// Writes the shortest digits that read back as the same number, in fixed notation: 0.00001 gives
// "0.00001", not "1e-05".
std::string DecimalText(double amount) {
    if (!std::isfinite(amount)) return TextOf(amount);
    // Fixed notation can be long: the largest double has 309 digits, and the smallest ones need
    // about 326 characters, so a buffer of 64 as in FloatText would not do.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, amount, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

}  // namespace Brisendo::Analytics::detail
