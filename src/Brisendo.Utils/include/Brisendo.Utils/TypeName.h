#pragma once

#include <string>
#include <typeinfo>

namespace Brisendo::Utils {

// The readable name of a type as written in code ("int", "Brisendo::Utils::Bump"), for messages.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Brisendo::Utils
