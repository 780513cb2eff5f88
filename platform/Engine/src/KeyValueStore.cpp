#include <Engine/KeyValueStore.h>
#include <Engine/Log.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {

using nlohmann::json;

namespace {

constexpr int MaxNesting = 100;

// Numbers are taken only as what they were written as: a whole number within int, a float within
// float's finite range. Anything else would come back changed (a wrapped int), or not at all (an
// infinite float is written as null, and the next start would lose every setting).
int ReadInt(const json& value, const std::string& key) {
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                       : number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    throw std::runtime_error("bad int for key " + key);
}

float ReadFloat(const json& value, const std::string& key) {
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) return static_cast<float>(number);
    }
    throw std::runtime_error("bad float for key " + key);
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

void KeyValueStore::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    dirty_ = true;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    // The file has no form for a non-finite number; keeping one would cost the whole file at the next start.
    if (!std::isfinite(value)) {
        Log::Error("The setting " + key + " was not changed: " + std::to_string(value) + " is not a finite number");
        return;
    }
    values_[key] = value;
    dirty_ = true;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void KeyValueStore::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

// File shape: {"key": {"string": "..."} | {"int": 1} | {"float": 1.5}, ...}; the kind is kept so that
// a value read back has the type it was written with.
void KeyValueStore::Load() {
    values_.clear();
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        // The file holds one level of entries; a hostile one nested without end must not exhaust
        // the stack of whatever walks the parsed value.
        const json::parser_callback_t shallow = [](int depth, json::parse_event_t event, json&) {
            const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
            if (opens && depth >= MaxNesting) throw std::runtime_error("the entries nest deeper than " + std::to_string(MaxNesting) + " levels");
            return true;
        };
        const json document = json::parse(buffer.str(), shallow);
        if (!document.is_object()) throw std::runtime_error("the root is not an object");
        for (const auto& [key, entry] : document.items()) {
            if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("bad entry for key " + key);
            if (entry.contains("string")) {
                values_[key] = entry.at("string").get<std::string>();
            } else if (entry.contains("int")) {
                values_[key] = ReadInt(entry.at("int"), key);
            } else if (entry.contains("float")) {
                values_[key] = ReadFloat(entry.at("float"), key);
            } else {
                throw std::runtime_error("bad entry for key " + key);
            }
        }
    } catch (const std::exception& error) {
        // Keep the damaged file aside so nothing is lost, and go on with an empty store.
        values_.clear();
        std::filesystem::path aside = file_;
        aside += ".damaged";
        std::filesystem::rename(file_, aside, ec);
        Log::Error("The settings file " + file_.string() + " is damaged (" + error.what() +
                   "); it was moved to " + aside.string() + " and the settings start empty");
    }
}

void KeyValueStore::Save() {
    if (!dirty_ || file_.empty()) {
        dirty_ = false;
        return;
    }
    json document = json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* s = std::get_if<std::string>(&value)) {
            document[key] = {{"string", *s}};
        } else if (const auto* i = std::get_if<int>(&value)) {
            document[key] = {{"int", *i}};
        } else {
            document[key] = {{"float", std::get<float>(value)}};
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(1);
        out.flush();
        if (!out) {
            Log::Error("Could not write the settings file " + temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        Log::Error("Could not replace the settings file " + file_.string() + ": " + ec.message());
        return;
    }
    dirty_ = false;
}

}  // namespace Engine
