/*
 * Formats parameter values as text and widens floats by way of their shortest decimal form.
 */
#include <Brisendo.Analytics/EventParameters.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Brisendo::Analytics {
namespace {

// F stays the value's own type, since the shortest form depends on it: 0.99f gives "0.99", but the
// same value held as a double gives "0.9900000095367432".
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

std::string TextOf(const ParameterValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // Flags need their own branch, or they would reach std::to_string and come out as "1"
            // or "0".
            if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, Currencies::Amount>) {
                return v.ToString();
            } else if constexpr (std::is_floating_point_v<V>) {
                return FloatText(v);
            } else {
                return std::to_string(v);
            }
        },
        value);
}

// Goes through text: 0.99f is written as "0.99" and read back as the double 0.99. NaN and
// infinities are cast directly.
double WidenShown(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

}  // namespace Brisendo::Analytics
