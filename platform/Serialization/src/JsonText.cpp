#include <Serialization/DateTime.h>
#include <Serialization/Int64.h>
#include <Serialization/JsonText.h>

namespace Serialization {
namespace {

// Date-times and declared 64-bit integers: values whose text form differs from what dump() writes.
bool ContainsDateTime(const Json& value) {
    if (IsDateTime(value) || IsInt64(value)) return true;
    if (value.is_structured()) {
        for (const Json& child : value) {
            if (ContainsDateTime(child)) return true;
        }
    }
    return false;
}

// A copy of `value` with every date-time replaced by its ISO text, every 64-bit integer by its number.
Json WithDatesAsText(const Json& value) {
    if (IsDateTime(value)) return ToIsoString(*ReadDateTime(value));
    if (const auto wide = ReadInt64(value)) return *wide;
    if (value.is_object()) {
        Json copy = Json::object();
        for (const auto& [key, child] : value.items()) copy[key] = WithDatesAsText(child);
        return copy;
    }
    if (value.is_array()) {
        Json copy = Json::array();
        for (const Json& child : value) copy.push_back(WithDatesAsText(child));
        return copy;
    }
    return value;
}

}  // namespace

std::string ToText(const Json& document, int indent) {
    // Most documents printed are small; the copy is only made when there is something to replace.
    if (!ContainsDateTime(document)) return document.dump(indent);
    return WithDatesAsText(document).dump(indent);
}

}  // namespace Serialization
