#pragma once

#include <Brisendo.Utils/StoredValueErrors.h>
#include <Inject/TypeName.h>
#include <Engine/KeyValueStore.h>
#include <Engine/Runtime.h>
#include <Serialization/JsonEnum.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Brisendo::Utils {

// One player setting kept in the engine's persistent key-value store under "local:" + key.
// A bool is stored as "True" or "False", an enumeration value as its name (the enumeration declares
// its names once with JsonEnumNames, see Serialization/JsonEnum.h). Any other type compiles but
// fails at construction, Save or Restore with UnsupportedStoredTypeError, so that settings of
// every type go through one code path.
//
// The change callback runs once with the restored value when the setting is made and again after
// every write of Value, also when the value did not change.
template <class T>
class PrefsStoredValue {
public:
    using ChangeCallback = std::function<void(T)>;

    explicit PrefsStoredValue(std::string key, ChangeCallback onValueChanged = {}, T defaultValue = T{})
        : key_(std::move(key)), onValueChanged_(std::move(onValueChanged)) {
        if (!onValueChanged_) onValueChanged_ = [](T) {};
        value_ = Restore(defaultValue);
        onValueChanged_(value_);
    }

    const std::string& key() const { return key_; }
    std::string FullKey() const { return "local:" + key_; }

    // The current value; the store is not read again.
    const T& Value() const { return value_; }

    // Sets the value, writes it to the store at once, then calls the change callback. A value that
    // cannot be stored is refused before anything changes.
    void SetValue(T value) {
        std::string text = ToStoredText(value);
        value_ = std::move(value);
        Store().SetString(FullKey(), std::move(text));
        onValueChanged_(value_);
    }

    void Save(const T& value) const { Store().SetString(FullKey(), ToStoredText(value)); }

    // The stored value, or (on a device that has none yet) defaultValue, which is then written.
    T Restore(const T& defaultValue) const {
        RequireSupportedType();
        const std::string fullKey = FullKey();
        Engine::KeyValueStore& store = Store();
        if (!store.HasKey(fullKey)) {
            Save(defaultValue);
            return defaultValue;
        }
        return FromStoredText(store.GetString(fullKey));
    }

private:
    static constexpr bool kSupported = std::is_same_v<T, bool> || Serialization::NamedEnum<T>;

    static Engine::KeyValueStore& Store() { return Engine::Runtime::Current().prefs(); }

    static void RequireSupportedType() {
        if constexpr (!kSupported) throw UnsupportedStoredTypeError(Inject::TypeName<T>());
    }

    std::string ToStoredText(const T& value) const {
        RequireSupportedType();
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (Serialization::NamedEnum<T>) {
            for (const auto& entry : JsonEnumNames(value)) {
                if (entry.value == value) return std::string(entry.name);
            }
            throw UnnamedStoredValueError(static_cast<long long>(value), Inject::TypeName<T>(), FullKey());
        } else {
            return {};  // unreachable: RequireSupportedType threw
        }
    }

    T FromStoredText(const std::string& text) const {
        if constexpr (std::is_same_v<T, bool>) {
            // Only the exact text this class writes means true.
            return text == "True";
        } else if constexpr (Serialization::NamedEnum<T>) {
            for (const auto& entry : JsonEnumNames(T{})) {
                if (entry.name == text) return entry.value;
            }
            throw UnknownStoredNameError(text, Inject::TypeName<T>(), FullKey());
        } else {
            RequireSupportedType();
            return T{};  // unreachable
        }
    }

    std::string key_;
    ChangeCallback onValueChanged_;
    T value_{};
};

}  // namespace Brisendo::Utils
