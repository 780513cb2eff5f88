/*
 * Serves the text resources of one folder as configuration values, keyed by resource name.
 * FetchAsync loads them during the call and returns a task that is already finished or failed.
 * Before a successful fetch there are no keys and GetValue throws for whatever key it is given.
 */
#include <Brisendo.Configs/ConfigErrors.h>
#include <Brisendo.Configs/ResourcesConfigWrapper.h>
#include <Brisendo.Configs/SimpleValueWrapper.h>

#include <Engine/Log.h>
#include <Engine/Runtime.h>

#include <stdexcept>

namespace Brisendo::Configs {

AsyncTools::Task<void> ResourcesConfigWrapper::FetchAsync() {
    try {
        // The shipped texts do not change while the program runs: a second fetch of the same
        // source (the main and the backup fetchers sharing it) serves what the first one read.
        if (fetched_) return AsyncTools::CompletedTask();
        // Tested after fetched_, so texts already read are still served once the engine runtime is
        // gone.
        if (!Engine::Runtime::Exists()) throw std::logic_error("There is no engine runtime to read the configuration resources from");
        std::vector<std::pair<std::string, std::string>> loaded;
        for (auto& resource : Engine::Runtime::Current().resources().LoadAllText(Folder)) {
            for (const auto& [name, text] : loaded) {
                // One repeated name fails the whole fetch, so no text silently hides another.
                if (name == resource.name) {
                    throw ArgumentError("An item with the same key has already been added. Key: " + resource.name);
                }
            }
            loaded.emplace_back(std::move(resource.name), std::move(resource.text));
        }
        // Stored only after the whole folder was read: a failed load leaves values_ as it was and
        // fetched_ false, so a later call tries again.
        values_ = std::move(loaded);
        fetched_ = true;
        return AsyncTools::CompletedTask();
    } catch (...) {
        // Failures travel in the returned task, so callers have one place to look for them.
        return AsyncTools::FromException(std::current_exception());
    }
}

std::vector<std::string> ResourcesConfigWrapper::GetKeys(const std::string&) {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

std::shared_ptr<IConfigValueWrapper> ResourcesConfigWrapper::GetValue(const std::string& key, const std::string&) {
    for (const auto& [name, text] : values_) {
        // The stored text stays raw; the replacement function is handed to the wrapper along with
        // it.
        if (name == key) return std::make_shared<SimpleValueWrapper>(text, &ReplaceNewLineMarks);
    }
    throw ConfigKeyNotFoundError("The given key '" + key + "' was not present in the dictionary.");
}

void ResourcesConfigWrapper::LogExceptionDetails(const std::exception_ptr& error) { LogException(error); }

std::string ResourcesConfigWrapper::ReplaceNewLineMarks(const std::string& text) {
    static const std::string mark = "<NEWLINE>";
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    // With "a", a mark and "b", the mark is found at 1: "a" and a line break are appended, from
    // becomes 1 + 9 = 10, and the final append adds "b". Without a mark that append copies the
    // whole text.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, from)) {
        result.append(text, from, at - from);
        result += "\r\n";
        from = at + mark.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

}  // namespace Brisendo::Configs
