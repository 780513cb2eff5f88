#pragma once

#include <Brisendo.Saves/JsonConverter.h>

#include <exception>

namespace Brisendo::Saves {

// A converter that never fails to read: a value that the default converter cannot read becomes
// ErrorValue(). Writing is the default converter's.
template <class T>
class DefaultOnErrorConverter : public JsonConverter<T> {
public:
    Json Write(const T& value) const override { return DefaultConverter().Write(value); }
    T Read(const Json& json) const override {
        try {
            return DefaultConverter().Read(json);
        } catch (const std::exception&) {
            return ErrorValue();
        }
    }

protected:
    virtual T ErrorValue() const = 0;
    virtual const JsonConverter<T>& DefaultConverter() const = 0;
};

}  // namespace Brisendo::Saves
