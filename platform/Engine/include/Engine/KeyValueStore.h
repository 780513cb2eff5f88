#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

// Small persistent settings: text, whole-number and float values by text keys. Kept in one file of
// the data directory, written atomically (a temporary file renamed over the old one) by Save, which
// the runtime calls at the end of every frame that changed something and at shutdown.
class KeyValueStore {
public:
    KeyValueStore() = default;  // in memory only
    explicit KeyValueStore(std::filesystem::path file);

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool dirty() const { return dirty_; }
    // Writes the file if anything changed; a failure is logged and the values stay in memory.
    void Save();
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::string, int, float>;
    void Load();
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace Engine
