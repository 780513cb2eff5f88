#pragma once

#include <string>
#include <typeindex>

namespace Inject {

// Readable name of a type for messages ("Brisendo::Saves::SaveHolder").
std::string TypeName(const std::type_index& type);

template <class T>
std::string TypeName() {
    return TypeName(std::type_index(typeid(T)));
}

}  // namespace Inject
