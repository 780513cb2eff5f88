/*
 * Puts together the what() texts of the stored-setting errors. The two about a single value quote
 * the full store key, so the message alone tells which setting failed; the unsupported-type one
 * names just the type.
 */
#include <Brisendo.Utils/StoredValueErrors.h>

namespace Brisendo::Utils {

UnsupportedStoredTypeError::UnsupportedStoredTypeError(const std::string& typeName)
    : std::logic_error("type " + typeName + " is not supported yet in PrefsStoredValue") {}

UnknownStoredNameError::UnknownStoredNameError(const std::string& storedName, const std::string& enumName,
                                               const std::string& fullKey)
    : std::runtime_error("Requested value '" + storedName + "' was not found in " + enumName + " (stored under \"" +
                         fullKey + "\")") {}

// The value arrives as a number, since it has no name to print.
UnnamedStoredValueError::UnnamedStoredValueError(long long value, const std::string& enumName,
                                                 const std::string& fullKey)
    : std::invalid_argument("Value " + std::to_string(value) + " of " + enumName +
                            " has no name and cannot be stored under \"" + fullKey + "\"") {}

}  // namespace Brisendo::Utils
