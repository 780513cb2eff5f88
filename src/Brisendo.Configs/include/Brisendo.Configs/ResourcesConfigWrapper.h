#pragma once

#include <Brisendo.Configs/IConfigServiceWrapper.h>

#include <string>
#include <utility>
#include <vector>

namespace Brisendo::Configs {

// The configuration texts shipped as text resources under "Configs/": one resource per key, named
// as the key (file name without extension).
class ResourcesConfigWrapper final : public IConfigServiceWrapper {
public:
    static constexpr const char* Folder = "Configs";

    // Reads every text resource of the folder now, once: a later fetch of the same wrapper completes
    // at once with what the first read. Two resources with one name fail the fetch (and the next
    // fetch reads again).
    AsyncTools::Task<void> FetchAsync() override;
    bool ApplyFetched() override { return true; }
    std::vector<std::string> GetKeys(const std::string& configNamespace) override;
    // The text with every "<NEWLINE>" turned into a CR LF line break. An unknown key is a
    // ConfigKeyNotFoundError.
    std::shared_ptr<IConfigValueWrapper> GetValue(const std::string& key, const std::string& configNamespace) override;
    void LogExceptionDetails(const std::exception_ptr& error) override;

    // Resource name to text, in the order the resources were listed.
    const std::vector<std::pair<std::string, std::string>>& values() const { return values_; }

    static std::string ReplaceNewLineMarks(const std::string& text);

private:
    std::vector<std::pair<std::string, std::string>> values_;
    bool fetched_ = false;
};

}  // namespace Brisendo::Configs
