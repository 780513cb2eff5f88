#pragma once

#include <nlohmann/json.hpp>

namespace Serialization {

// The JSON document of the program. Ordered, so that members keep the order in which they were
// written or read (documents and their binary encoding depend on it).
//
// Besides the JSON kinds it can hold a date-time (see DateTime.h), stored as a binary value with a
// dedicated subtype: use ToText (JsonText.h), not dump(), to turn a document into JSON text.
using Json = nlohmann::ordered_json;

}  // namespace Serialization
