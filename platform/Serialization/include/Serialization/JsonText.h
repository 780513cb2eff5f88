#pragma once

#include <Serialization/Json.h>

#include <string>

namespace Serialization {

// JSON text of `document`, with every date-time (DateTime.h) written as its ISO 8601 string and
// every declared 64-bit integer (Int64.h) as its number.
// `indent` as for Json::dump: negative for one line, otherwise that many spaces per level.
// Throws Json::type_error for strings that are not valid UTF-8.
std::string ToText(const Json& document, int indent = -1);

}  // namespace Serialization
