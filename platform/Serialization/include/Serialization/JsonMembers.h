#pragma once

// Mapping between JSON documents and plain C++ objects, driven by one member table per class.
//
//   struct FloorHardness {
//       std::int32_t level = 0;
//       float hardness = 0.f;
//       static constexpr auto JsonMembers() {
//           return std::tuple{Serialization::Member("level", &FloorHardness::level),
//                             Serialization::Member("hardness", &FloorHardness::hardness)};
//       }
//   };
//
//   auto value = Serialization::ParseJsonText<FloorHardness>(R"({"level": 3, "hardness": 12.5})");
//   Serialization::Json document = Serialization::ToJson(value);
//
// Reading:
//   - members are matched by their declared name, exactly or else ignoring letter case; members of
//     the document that the class does not declare are ignored, and so are members whose value is
//     null (the object keeps what it had);
//   - enumerations are read from their names (JsonEnum.h) or from numbers;
//   - numbers and booleans are also accepted as strings ("12.5", "true"); a number read into an
//     integer must be whole and in range;
//   - a member held through std::shared_ptr<Base> honours "$type": the object made is of the type
//     registered under that name (JsonTypes::Register below), which must derive from Base. Values held
//     directly cannot have another type than the declared one, so "$type" is ignored there.
// Writing:
//   - members in table order under their declared names; empty optionals and null pointers are left
//     out; enumerations by name (numbers for values without a name); "$type" first in an object whose
//     actual type differs from the declared one.
// Supported member types: bool, integers, float, double, std::string, named or plain enumerations,
// DateTime (DateTime.h), Json itself, std::optional, std::shared_ptr, std::vector, std::map and
// std::unordered_map (keys: strings, enumerations or integers), classes with a member table, and
// any type with a JsonAdapter specialisation (static Read(const Json&, T&) and Write(const T&)).
// Base class members are included with std::tuple_cat(Base::JsonMembers(), std::tuple{...}).

#include <Serialization/DateTime.h>
#include <Serialization/Int64.h>
#include <Serialization/Json.h>
#include <Serialization/JsonEnum.h>
#include <Serialization/JsonReadError.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Serialization {

// ---- Declarations -----------------------------------------------------------------------------

// One entry of a member table: the JSON name and the data member it reads and writes.
template <class C, class M>
struct JsonMember {
    std::string_view name;
    M C::*pointer;
};

template <class C, class M>
constexpr JsonMember<C, M> Member(std::string_view name, M C::*pointer) {
    return JsonMember<C, M>{name, pointer};
}

template <class T>
concept HasJsonMembers = requires { T::JsonMembers(); };

// Specialise for a type that needs its own JSON form.
template <class T>
struct JsonAdapter;

template <class T>
concept HasJsonAdapter = requires(const Json& json, T& value, const T& constValue) {
    JsonAdapter<T>::Read(json, value);
    { JsonAdapter<T>::Write(constValue) } -> std::convertible_to<Json>;
};

// Reads `json` into `target`. Members that the document does not carry keep their values.
// Throws JsonReadError.
template <class T>
void FromJson(const Json& json, T& target);

template <class T>
T FromJson(const Json& json) {
    T value{};
    FromJson(json, value);
    return value;
}

// The JSON form of `value`. Throws std::logic_error for a polymorphic object whose actual type has no
// registered name (it could not be read back as what it is).
template <class T>
Json ToJson(const T& value);

// Parses JSON text (comments allowed) and reads it as T. Text that is not JSON is a JsonReadError too.
template <class T>
T ParseJsonText(std::string_view text);

// How deeply objects and arrays of a JSON text may nest. Every document of the program is a few
// levels deep; the limit keeps a hostile text from exhausting the stack of code that walks values
// recursively (printing a value in an error message, converting it), and matches what the binary
// encoding of saves can hold.
inline constexpr int MaxJsonDepth = 100;

// Parses JSON text (comments allowed); text that is not JSON, or nests deeper than MaxJsonDepth,
// is a JsonReadError.
inline Json ParseJsonDocument(std::string_view text) {
    bool tooDeep = false;
    const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= MaxJsonDepth) {
            tooDeep = true;
            throw std::runtime_error("too deep");  // ends the parse at once; reported below
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit, true, true);
    } catch (const Json::parse_error& error) {
        throw JsonReadError(std::string("Invalid JSON text: ") + error.what());
    } catch (const Json::out_of_range& error) {  // a number beyond every number type, such as 1e400
        throw JsonReadError(std::string("Invalid JSON text: ") + error.what());
    } catch (const std::runtime_error&) {
        if (!tooDeep) throw;
        throw JsonReadError("Invalid JSON text: objects and arrays nest deeper than " + std::to_string(MaxJsonDepth) + " levels");
    }
}

// ---- Type names for polymorphic members ---------------------------------------------------------

namespace detail {

inline std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

template <class T>
std::string TypeLabel() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "int32";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "int64";
    else if constexpr (std::is_same_v<T, std::uint32_t>) return "uint32";
    else if constexpr (std::is_same_v<T, std::uint64_t>) return "uint64";
    else return Demangle(typeid(T).name());
}

template <class T>
void ReadValue(const Json& json, T& target);
template <class T>
Json WriteValue(const T& value);

inline std::string NormalizeTypeName(std::string_view name) {
    // "Type, Assembly" and "Type,Assembly" name the same type.
    std::string result;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ' ' && ((i > 0 && name[i - 1] == ',') || (i + 1 < name.size() && name[i + 1] == ','))) continue;
        result += name[i];
    }
    while (!result.empty() && result.back() == ' ') result.pop_back();
    while (!result.empty() && result.front() == ' ') result.erase(result.begin());
    return result;
}

}  // namespace detail

// Types that may stand where one of their bases is declared, under the names written as "$type"
// (the program's convention: "Namespace.Class, Library", e.g. "Brisendo.Advertising.SomeTask,
// Brisendo.Advertising"). One table for the process, since documents are read without a context:
// filled by the libraries' registration functions before documents naming the types are read, read
// afterwards. Registering a type again replaces its entry.
class JsonTypes {
public:
    struct Entry {
        std::string name;  // as registered; written as "$type"
        std::string key;   // the name compared when reading
        std::type_index type = typeid(void);
        // By declared base: makes the object from a document and returns it as shared_ptr<Base>
        // (type-erased); empty for an abstract type.
        std::map<std::type_index, std::function<std::shared_ptr<void>(const Json&)>> makeAs;
        // By declared base: writes the members of an object given as const Base*.
        std::map<std::type_index, std::function<Json(const void*)>> writeAs;
    };

    template <class Derived, class... Bases>
    static bool Register(std::string name) {
        static_assert((std::is_base_of_v<Bases, Derived> && ...), "JsonTypes::Register: every base must be a base of the type");
        Entry entry;
        entry.key = detail::NormalizeTypeName(name);
        entry.name = std::move(name);
        entry.type = typeid(Derived);
        AddBase<Derived, Derived>(entry);
        (AddBase<Derived, Bases>(entry), ...);
        auto& all = Storage();
        all.remove_if([&](const Entry& e) { return e.type == entry.type; });
        all.push_back(std::move(entry));
        return true;
    }

    // The entry named `name`: the full name, or the type part alone when the text has no library part.
    static const Entry* FindByName(std::string_view name) {
        const std::string wanted = detail::NormalizeTypeName(name);
        for (const auto& entry : Storage()) {
            if (entry.key == wanted) return &entry;
        }
        if (wanted.find(',') == std::string::npos) {
            for (const auto& entry : Storage()) {
                if (entry.key.substr(0, entry.key.find(',')) == wanted) return &entry;
            }
        }
        return nullptr;
    }

    static const Entry* FindByType(const std::type_index& type) {
        for (const auto& entry : Storage()) {
            if (entry.type == type) return &entry;
        }
        return nullptr;
    }

private:
    template <class Derived, class Base>
    static void AddBase(Entry& entry) {
        if constexpr (!std::is_abstract_v<Derived> && std::is_default_constructible_v<Derived>) {
            entry.makeAs[typeid(Base)] = [](const Json& json) -> std::shared_ptr<void> {
                auto object = std::make_shared<Derived>();
                detail::ReadValue(json, *object);
                return std::static_pointer_cast<void>(std::shared_ptr<Base>(std::move(object)));
            };
        }
        entry.writeAs[typeid(Base)] = [](const void* base) -> Json {
            const auto* typed = static_cast<const Base*>(base);
            const Derived* derived;
            if constexpr (std::is_same_v<Base, Derived>) {
                derived = typed;
            } else {
                derived = dynamic_cast<const Derived*>(typed);
            }
            return detail::WriteValue(*derived);
        };
    }

    static std::list<Entry>& Storage() {
        static std::list<Entry> entries;
        return entries;
    }
};

// Registers Type under a "$type" name as a stand-in for each listed base. A statement of the
// registration function of the library that defines Type.
#define JETFALL_JSON_TYPE(Type, Name, ...) ::Serialization::JsonTypes::Register<Type __VA_OPT__(, ) __VA_ARGS__>(Name)

// ---- Reading ------------------------------------------------------------------------------------

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

inline std::string Shown(const Json& json) {
    std::string text = IsInt64(json) ? std::to_string(*ReadInt64(json)) : json.is_binary() ? std::string("<binary>") : json.dump();
    if (text.size() > 64) text = text.substr(0, 61) + "...";
    return text;
}

template <class T>
[[noreturn]] void ThrowConversion(const Json& json) {
    throw JsonReadError("Error converting value " + Shown(json) + " to type '" + TypeLabel<T>() + "'.");
}

// A number written as text ("42", "1.5"): the whole text must be the number.
template <class T>
T NumberFromText(const Json& json) {
    const auto& text = json.get_ref<const std::string&>();
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) ThrowConversion<T>(json);
    return value;
}

template <class T>
void ReadInteger(const Json& json, T& target) {
    using Limits = std::numeric_limits<T>;
    if (const auto wide = ReadInt64(json)) {
        ReadInteger(Json(*wide), target);
        return;
    }
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(Limits::max())) ThrowConversion<T>(json);
        target = static_cast<T>(value);
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (value < 0 || static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(Limits::max())) ThrowConversion<T>(json);
        } else {
            if (value < static_cast<std::int64_t>(Limits::min()) || value > static_cast<std::int64_t>(Limits::max())) {
                ThrowConversion<T>(json);
            }
        }
        target = static_cast<T>(value);
    } else if (json.is_number_float()) {
        const double value = json.get<double>();
        // Whole numbers only, strictly inside the range (the bounds themselves round in a double).
        if (!std::isfinite(value) || std::trunc(value) != value || value < static_cast<double>(Limits::min()) ||
            value >= std::ldexp(1.0, Limits::digits)) {
            ThrowConversion<T>(json);
        }
        target = static_cast<T>(value);
    } else if (json.is_string()) {
        target = NumberFromText<T>(json);
    } else {
        ThrowConversion<T>(json);
    }
}

// Only finite numbers within the target's range are read: a number beyond float's range would become
// infinite (and be written back as null), and texts such as "nan" or "inf" name no number at all.
template <class T>
void ReadFloating(const Json& json, T& target) {
    double value = 0;
    if (json.is_number()) {
        value = json.get<double>();
    } else if (json.is_string()) {
        value = static_cast<double>(NumberFromText<T>(json));
    } else {
        ThrowConversion<T>(json);
    }
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) ThrowConversion<T>(json);
    target = static_cast<T>(value);
}

inline void ReadBool(const Json& json, bool& target) {
    if (json.is_boolean()) {
        target = json.get<bool>();
    } else if (json.is_number_integer() || json.is_number_unsigned()) {
        target = json.get<std::int64_t>() != 0;
    } else if (json.is_string() && EqualsIgnoringCase(json.get_ref<const std::string&>(), "true")) {
        target = true;
    } else if (json.is_string() && EqualsIgnoringCase(json.get_ref<const std::string&>(), "false")) {
        target = false;
    } else {
        ThrowConversion<bool>(json);
    }
}

template <class E>
void ReadEnum(const Json& json, E& target) {
    using U = std::underlying_type_t<E>;
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (auto value = EnumFromName<E>(text)) {
            target = *value;
            return;
        }
        U number{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
            target = static_cast<E>(number);
            return;
        }
        throw JsonReadError("Requested value '" + text + "' was not found in " + TypeLabel<E>() + ".");
    }
    if (json.is_number()) {
        U number{};
        ReadInteger(json, number);
        target = static_cast<E>(number);
        return;
    }
    ThrowConversion<E>(json);
}

template <class K>
K ReadKey(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        K key{};
        ReadEnum(Json(text), key);
        return key;
    } else if constexpr (std::is_integral_v<K>) {
        K key{};
        ReadInteger(Json(text), key);
        return key;
    } else {
        static_assert(sizeof(K) == 0, "JSON object keys must be strings, enumerations or integers");
    }
}

template <class T>
void ReadObject(const Json& json, T& target) {
    if (!json.is_object()) {
        throw JsonReadError("Cannot read " + TypeLabel<T>() + " from " + Shown(json) + ": a JSON object is expected.");
    }
    const auto members = T::JsonMembers();
    for (const auto& item : json.items()) {
        // Plain references rather than structured bindings, which lambdas may not capture everywhere.
        const std::string& key = item.key();
        const Json& value = item.value();
        if (value.is_null() || key == "$type") continue;
        bool matched = false;
        const auto tryMember = [&](const auto& member, bool ignoreCase) {
            if (matched) return;
            if (ignoreCase ? !EqualsIgnoringCase(member.name, key) : member.name != key) return;
            matched = true;
            try {
                ReadValue(value, target.*(member.pointer));
            } catch (const JsonReadError& error) {
                throw error.InMember(member.name);
            }
        };
        std::apply([&](const auto&... member) { (tryMember(member, false), ...); }, members);
        if (!matched) std::apply([&](const auto&... member) { (tryMember(member, true), ...); }, members);
    }
}

template <class U>
void ReadShared(const Json& json, std::shared_ptr<U>& target) {
    if (json.is_null()) {
        target.reset();
        return;
    }
    if (json.is_object()) {
        const auto typeName = json.find("$type");
        if (typeName != json.end() && typeName->is_string()) {
            const auto& name = typeName->template get_ref<const std::string&>();
            const JsonTypes::Entry* entry = JsonTypes::FindByName(name);
            if (entry == nullptr) throw JsonReadError("Type specified in JSON '" + name + "' was not resolved.");
            if (entry->type != std::type_index(typeid(U))) {
                const auto maker = entry->makeAs.find(typeid(U));
                if (maker == entry->makeAs.end()) {
                    const bool related = entry->writeAs.count(typeid(U)) != 0;
                    throw JsonReadError("Type specified in JSON '" + name + "' " +
                                        (related ? "cannot be instantiated." : "is not compatible with '" + TypeLabel<U>() + "'."));
                }
                target = std::static_pointer_cast<U>(maker->second(json));
                return;
            }
        }
    }
    if constexpr (std::is_abstract_v<U> || !std::is_default_constructible_v<U>) {
        throw JsonReadError("Could not create an instance of type " + TypeLabel<U>() +
                            ". Type is an interface or abstract class and cannot be instantiated.");
    } else {
        auto object = std::make_shared<U>();
        ReadValue(json, *object);
        target = std::move(object);
    }
}

template <class T>
void ReadValue(const Json& json, T& target) {
    if constexpr (HasJsonAdapter<T>) {
        JsonAdapter<T>::Read(json, target);
    } else if constexpr (std::is_same_v<T, Json>) {
        target = json;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            target.reset();
        } else {
            typename T::value_type value{};
            ReadValue(json, value);
            target = std::move(value);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        ReadShared(json, target);
    } else if constexpr (HasJsonMembers<T>) {
        if (!json.is_null()) ReadObject(json, target);
    } else if (json.is_null()) {
        ThrowConversion<T>(json);
    } else if constexpr (std::is_same_v<T, bool>) {
        ReadBool(json, target);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(json, target);
    } else if constexpr (std::is_floating_point_v<T>) {
        ReadFloating(json, target);
    } else if constexpr (std::is_enum_v<T>) {
        ReadEnum(json, target);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) ThrowConversion<T>(json);
        target = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const auto moment = ReadDateTime(json);
        if (!moment) ThrowConversion<T>(json);
        target = *moment;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            throw JsonReadError("Cannot read " + TypeLabel<T>() + " from " + Shown(json) + ": a JSON array is expected.");
        }
        T values;
        values.reserve(json.size());
        std::size_t index = 0;
        for (const auto& element : json) {
            typename T::value_type value{};
            try {
                ReadValue(element, value);
            } catch (const JsonReadError& error) {
                throw error.AtIndex(index);
            }
            values.push_back(std::move(value));
            ++index;
        }
        target = std::move(values);
    } else if constexpr (IsMap<T>::value) {
        if (!json.is_object()) {
            throw JsonReadError("Cannot read " + TypeLabel<T>() + " from " + Shown(json) + ": a JSON object is expected.");
        }
        T values;
        for (const auto& [key, element] : json.items()) {
            typename T::mapped_type value{};
            try {
                auto readKey = ReadKey<typename T::key_type>(key);
                ReadValue(element, value);
                values.insert_or_assign(std::move(readKey), std::move(value));
            } catch (const JsonReadError& error) {
                throw error.InMember(key);
            }
        }
        target = std::move(values);
    } else {
        static_assert(sizeof(T) == 0, "This type has no JSON form: give it a member table or a JsonAdapter");
    }
}

// ---- Writing ------------------------------------------------------------------------------------

template <class T>
bool IsAbsent(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return !value.has_value();
    } else if constexpr (IsSharedPtr<T>::value) {
        return value == nullptr;
    } else if constexpr (std::is_same_v<T, Json>) {
        return value.is_null();
    } else {
        return false;
    }
}

// A float written as the shortest decimal that reads back as the same float (0.1f is 0.1, not
// 0.10000000149011612).
inline Json WriteFloat(float value) {
    if (!std::isfinite(value)) return Json(static_cast<double>(value));
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Json(std::strtod(std::string(buffer, result.ptr).c_str(), nullptr));
}

template <class K>
std::string WriteKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        if (auto name = EnumToName(key)) return std::string(*name);
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        static_assert(std::is_integral_v<K>, "JSON object keys must be strings, enumerations or integers");
        return std::to_string(key);
    }
}

template <class T>
Json WriteObject(const T& value) {
    Json json = Json::object();
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    const auto& field = value.*(member.pointer);
                    if (!IsAbsent(field)) json[std::string(member.name)] = WriteValue(field);
                }(),
                ...);
        },
        T::JsonMembers());
    return json;
}

template <class U>
Json WriteShared(const std::shared_ptr<U>& value) {
    if (!value) return nullptr;
    if constexpr (std::is_polymorphic_v<U>) {
        const std::type_index actual = typeid(*value);
        if (actual != std::type_index(typeid(U))) {
            const JsonTypes::Entry* entry = JsonTypes::FindByType(actual);
            if (entry == nullptr || entry->writeAs.count(typeid(U)) == 0) {
                throw std::logic_error("Cannot write an object of type " + Demangle(actual.name()) + " where " + TypeLabel<U>() +
                                       " is declared: the type has no registered JSON type name");
            }
            Json members = entry->writeAs.at(typeid(U))(static_cast<const void*>(value.get()));
            Json json = Json::object();
            json["$type"] = entry->name;
            for (auto& [key, element] : members.items()) json[key] = std::move(element);
            return json;
        }
    }
    if constexpr (std::is_abstract_v<U>) {
        throw std::logic_error("Cannot write an object of the abstract type " + TypeLabel<U>());
    } else {
        return WriteValue(*value);
    }
}

template <class T>
Json WriteValue(const T& value) {
    if constexpr (HasJsonAdapter<T>) {
        return JsonAdapter<T>::Write(value);
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteValue(*value) : Json(nullptr);
    } else if constexpr (IsSharedPtr<T>::value) {
        return WriteShared(value);
    } else if constexpr (HasJsonMembers<T>) {
        return WriteObject(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value);
    } else if constexpr (std::is_integral_v<T> && (sizeof(T) == 8 || (std::is_unsigned_v<T> && sizeof(T) == 4))) {
        // Declared wider than 32 signed bits: an int64 in the binary form whatever the value (Int64.h).
        if (std::is_unsigned_v<T> && static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Json(value);  // beyond every BSON integer: the encoder refuses it with its own error
        }
        return MakeInt64(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        if (auto name = EnumToName(value)) return Json(std::string(*name));
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return MakeDateTime(value);
    } else if constexpr (IsVector<T>::value) {
        Json json = Json::array();
        for (const auto& element : value) json.push_back(WriteValue(element));
        return json;
    } else if constexpr (IsMap<T>::value) {
        Json json = Json::object();
        for (const auto& [key, element] : value) json[WriteKey(key)] = WriteValue(element);
        return json;
    } else {
        static_assert(sizeof(T) == 0, "This type has no JSON form: give it a member table or a JsonAdapter");
    }
}

}  // namespace detail

template <class T>
void FromJson(const Json& json, T& target) {
    detail::ReadValue(json, target);
}

template <class T>
Json ToJson(const T& value) {
    return detail::WriteValue(value);
}

template <class T>
T ParseJsonText(std::string_view text) {
    return FromJson<T>(ParseJsonDocument(text));
}

}  // namespace Serialization
