#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Brisendo::Utils {

// Fills a composite format such as "{0}: main thread, frame: {1}" with its arguments: "{n}" is the
// n-th argument, "{{" and "}}" are literal braces. A placeholder that is not a plain index, names a
// missing argument or is left open is an error (std::invalid_argument), as is a lone closing brace.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);

// The text form of one format argument: text as it is, bool as "True"/"False", anything else as
// its stream output.
template <class T>
std::string ToFormatArgument(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace Brisendo::Utils
