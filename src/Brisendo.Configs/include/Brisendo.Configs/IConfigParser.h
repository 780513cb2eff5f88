#pragma once

#include <Serialization/Json.h>
#include <Serialization/JsonMembers.h>

#include <string>

namespace Brisendo::Configs {

// Where a parsed document goes: an object and the reader of its type.
struct JsonTarget {
    void* object;
    void (*read)(const Serialization::Json& document, void* object);

    template <class T>
    static JsonTarget Of(T& object) {
        return JsonTarget{&object, [](const Serialization::Json& document, void* target) {
                              Serialization::FromJson(document, *static_cast<T*>(target));
                          }};
    }
};

// Turns configuration texts into values.
class IConfigParser {
public:
    virtual ~IConfigParser() = default;

    // The text read as a new T. Throws Serialization::JsonReadError for text that is not JSON or
    // does not fit T.
    template <class T>
    T ParseJson(const std::string& text) const {
        T value{};
        ParseJsonInto(text, JsonTarget::Of(value));
        return value;
    }

    virtual void ParseJsonInto(const std::string& text, const JsonTarget& target) const = 0;
};

}  // namespace Brisendo::Configs
