#pragma once

#include <string>

namespace Brisendo::Configs {

// The two fetchers of the configuration module, bound under these names.
enum class FetcherOrigin { Remote = 0, Local = 1 };

// The binding name: "Remote" or "Local".
inline std::string BindingName(FetcherOrigin origin) { return origin == FetcherOrigin::Remote ? "Remote" : "Local"; }

}  // namespace Brisendo::Configs
