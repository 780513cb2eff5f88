#pragma once

#include <Brisendo.Configs/IConfigProvider.h>

#include <functional>
#include <memory>
#include <string>

namespace Brisendo::Configs {

// Applies a configuration value from the primary provider, falling back to the secondary one when
// reading or applying the primary value fails. Both failures are logged; the secondary one goes on
// to the caller.
class BackedUpConfigApplier {
public:
    BackedUpConfigApplier() = default;
    BackedUpConfigApplier(std::shared_ptr<IConfigProvider> primary, std::shared_ptr<IConfigProvider> secondary)
        : Primary(std::move(primary)), Secondary(std::move(secondary)) {}

    void ApplyConfigOf(const std::string& key, const std::function<void(const std::string&)>& action, bool useMultiConfig);

    std::shared_ptr<IConfigProvider> Primary;
    std::shared_ptr<IConfigProvider> Secondary;
};

}  // namespace Brisendo::Configs
