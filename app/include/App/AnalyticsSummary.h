#pragma once

#include <filesystem>
#include <string>

namespace App {

// What the analytics services received, as a developer checks it after playing: for each service's
// file in `folder` (`<service>.jsonl`, in name order) the number of each event, in name order.
// Lines that are not a JSON object are counted apart, so a damaged file still shows what it holds.
std::string AnalyticsSummary(const std::filesystem::path& folder);

}  // namespace App
