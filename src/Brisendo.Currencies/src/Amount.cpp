#include <Brisendo.Currencies/Amount.h>
#include <Brisendo.Currencies/AmountExt.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <stdexcept>
#include <system_error>

namespace Brisendo::Currencies {
namespace {

// Nearest whole number with halves going to the even neighbour. Written out instead of relying
// on std::nearbyint so that the display form does not depend on the thread's rounding mode.
double RoundHalfToEven(double x) {
    const double lower = std::floor(x);
    const double fraction = x - lower;
    if (fraction < 0.5) {
        return lower;
    }
    if (fraction > 0.5) {
        return lower + 1.0;
    }
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// Two decimals in the decimal point of the global locale; no grouping.
std::string FormatHundredths(double number) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 2);
    if (error != std::errc{}) {
        throw std::runtime_error("Amount could not be formatted");
    }
    std::string text(buffer, end);
    const char decimalPoint = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
    for (char& c : text) {
        if (c == '.') {
            c = decimalPoint;
        }
    }
    return text;
}

}  // namespace

bool Amount::Equals(const Amount& other) const noexcept {
    return value_ == other.value_ || (std::isnan(value_) && std::isnan(other.value_));
}

bool Amount::Equals(const std::any& obj) const noexcept {
    const auto* other = std::any_cast<Amount>(&obj);
    return other != nullptr && Equals(*other);
}

std::size_t Amount::GetHashCode() const noexcept {
    // Values that compare equal must hash equal: every NaN payload and both zeros collapse.
    if (std::isnan(value_)) {
        return std::hash<double>{}(std::numeric_limits<double>::quiet_NaN());
    }
    if (value_ == 0.0) {
        return std::hash<double>{}(0.0);
    }
    return std::hash<double>{}(value_);
}

int Amount::CompareTo(const Amount& other) const noexcept {
    if (value_ < other.value_) {
        return -1;
    }
    if (value_ > other.value_) {
        return 1;
    }
    if (value_ == other.value_) {
        return 0;
    }
    // At least one side is NaN.
    if (std::isnan(value_)) {
        return std::isnan(other.value_) ? 0 : -1;
    }
    return 1;
}

int Amount::CompareTo(const std::any& obj) const {
    if (!obj.has_value() || obj.type() == typeid(std::nullptr_t)) {
        return 1;
    }
    if (const auto* other = std::any_cast<Amount>(&obj)) {
        return CompareTo(*other);
    }
    throw std::invalid_argument("Object must be of type Amount");
}

std::string Amount::ToString() const {
    if (std::isnan(value_) || value_ < 1000.0) {
        return std::to_string(AmountExt::ToInt(*this));
    }

    // The test is on the rounded value, so something that would read 1000.00 of one suffix
    // moves on to the next one. The value is divided one thousands-step at a time, each step
    // rounding on its own. The bound on the steps also ends the loop for an infinite amount.
    std::size_t step = 0;
    double scaled = value_;
    while (step < Postfixes.size() && RoundHalfToEven(scaled) >= 1000.0) {
        scaled /= 1000.0;
        ++step;
    }
    if (step >= Postfixes.size()) {
        return "Infinity";
    }

    const double hundredths = RoundHalfToEven(scaled * 100.0) / 100.0;
    return FormatHundredths(hundredths) + std::string(Postfixes[step]);
}

}  // namespace Brisendo::Currencies
