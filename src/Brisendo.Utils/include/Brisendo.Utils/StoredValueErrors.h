#pragma once

#include <stdexcept>
#include <string>

namespace Brisendo::Utils {

// A stored setting of a type that has no text form in the key-value store (only bool and
// enumerations with a name table have one).
class UnsupportedStoredTypeError : public std::logic_error {
public:
    explicit UnsupportedStoredTypeError(const std::string& typeName);
};

// The store holds a name that is not a member of the setting's enumeration (renamed or removed
// since it was written, or edited by hand).
class UnknownStoredNameError : public std::runtime_error {
public:
    UnknownStoredNameError(const std::string& storedName, const std::string& enumName, const std::string& fullKey);
};

// An enumeration value without a declared name cannot be written: it could never be read back.
class UnnamedStoredValueError : public std::invalid_argument {
public:
    UnnamedStoredValueError(long long value, const std::string& enumName, const std::string& fullKey);
};

}  // namespace Brisendo::Utils
