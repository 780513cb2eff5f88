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

// The name without its namespaces ("Coins"), as messages for players and designers show classes.
std::string ShortTypeName(const std::type_index& type);

// The short name of the object's own class, or "null".
template <class T>
std::string ShortTypeNameOf(const T* object) {
    return object != nullptr ? ShortTypeName(std::type_index(typeid(*object))) : std::string("null");
}

}  // namespace Inject
