#pragma once

#include <Brisendo.Currencies/Amount.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Brisendo::Analytics {

// One event parameter's value. Each service takes some kinds as they are and turns the others into
// text (TextOf).
using ParameterValue =
    std::variant<std::int32_t, std::int64_t, float, double, bool, std::string, Currencies::Amount>;

// Parameters by name; a name occurs once and the order carries no meaning.
using EventParameters = std::map<std::string, ParameterValue>;

// The text form of a value: whole numbers in decimal, floating-point numbers in the shortest decimal
// notation that reads back as the same number ("0.99", "1.5", "NaN", "Infinity"), "True" or "False",
// texts as they are, amounts in their short display form ("1.23k").
std::string TextOf(const ParameterValue& value);

// The decimal a 32-bit float stands for, as a 64-bit float: 0.99f gives 0.99, not 0.9900000095367432.
double WidenShown(float value);

}  // namespace Brisendo::Analytics
