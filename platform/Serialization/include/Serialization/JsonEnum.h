#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Serialization {

// The written name of one enumeration value.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// An enumeration is written by name once its namespace offers, for argument-dependent look-up,
//
//   constexpr auto JsonEnumNames(PlayerUpgrade) {
//       return std::array{Serialization::EnumName<PlayerUpgrade>{PlayerUpgrade::Jump, "Jump"}, ...};
//   }
//
// Enumerations without such a table are read and written as numbers.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { JsonEnumNames(e); };

namespace detail {

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace detail

// The declared name of `value`; nothing for a value without a name (or an enumeration without a table).
template <class E>
    requires std::is_enum_v<E>
std::optional<std::string_view> EnumToName(E value) {
    if constexpr (NamedEnum<E>) {
        for (const auto& entry : JsonEnumNames(value)) {
            if (entry.value == value) return entry.name;
        }
    }
    return std::nullopt;
}

// The value named `name`: the exact spelling first, then one that differs only in letter case.
template <class E>
    requires std::is_enum_v<E>
std::optional<E> EnumFromName(std::string_view name) {
    if constexpr (NamedEnum<E>) {
        const auto table = JsonEnumNames(E{});
        for (const auto& entry : table) {
            if (entry.name == name) return entry.value;
        }
        for (const auto& entry : table) {
            if (detail::EqualsIgnoringCase(entry.name, name)) return entry.value;
        }
    }
    return std::nullopt;
}

}  // namespace Serialization
