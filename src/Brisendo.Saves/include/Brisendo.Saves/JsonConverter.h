#pragma once

#include <Brisendo.Saves/SaveValueTypes.h>
#include <Serialization/JsonMembers.h>

namespace Brisendo::Saves {

// Writes and reads values of exactly type T.
template <class T>
class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    virtual Json Write(const T& value) const = 0;
    virtual T Read(const Json& json) const = 0;
};

// The type's own JSON form (its member table, adapter or plain kind).
template <class T>
class MemberTableConverter final : public JsonConverter<T> {
public:
    Json Write(const T& value) const override { return ::Serialization::ToJson(value); }
    T Read(const Json& json) const override { return ::Serialization::FromJson<T>(json); }
};

}  // namespace Brisendo::Saves
