/*
 * Expands a composite format in one pass from left to right. Doubled braces are recognised before
 * placeholders, and argument text is appended without being scanned again, so braces inside an
 * argument stay as they are. Each format error goes through Fail, which throws, and the partly
 * built result is dropped.
 */
#include <Brisendo.Utils/TextFormat.h>

#include <stdexcept>

namespace Brisendo::Utils {
namespace {

[[noreturn]] void Fail(std::string_view format, const std::string& why) {
    throw std::invalid_argument("The format \"" + std::string(format) + "\" is not valid: " + why);
}

}  // namespace

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    std::string result;
    result.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                result += '}';
                i += 2;
                continue;
            }
            Fail(format, "a closing brace without an opening one at " + std::to_string(i));
        }
        if (c != '{') {
            result += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            result += '{';
            i += 2;
            continue;
        }
        // With "{0}: {1}", i = 0 finds close = 2, inside is "0", and scanning goes on at 3.
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) Fail(format, "a placeholder is not closed");
        const std::string_view inside = format.substr(i + 1, close - i - 1);
        // Six digits at most keep index at 999999 or below, so the multiplication cannot overflow.
        if (inside.empty() || inside.size() > 6) Fail(format, "the placeholder {" + std::string(inside) + "}");
        std::size_t index = 0;
        // Signs, spaces and format suffixes such as {0:F2} fail here.
        for (char digit : inside) {
            if (digit < '0' || digit > '9') Fail(format, "the placeholder {" + std::string(inside) + "}");
            index = index * 10 + static_cast<std::size_t>(digit - '0');
        }
        if (index >= args.size()) {
            Fail(format, "the placeholder {" + std::string(inside) + "} has no argument (" +
                             std::to_string(args.size()) + " given)");
        }
        result += args[index];
        i = close + 1;
    }
    return result;
}

}  // namespace Brisendo::Utils
