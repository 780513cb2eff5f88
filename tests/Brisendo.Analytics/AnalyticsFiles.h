#pragma once

#include <Sdk/AnalyticsJournal.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace AnalyticsTests {

// Every line one service's file holds, read as JSON.
inline std::vector<nlohmann::json> Lines(const std::filesystem::path& dataDirectory,
                                         const std::string& service) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(Sdk::AnalyticsJournal::FileOf(dataDirectory / "analytics", service));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The lines that report an event of that name.
inline std::vector<nlohmann::json> EventLines(const std::filesystem::path& dataDirectory,
                                              const std::string& service, const std::string& event) {
    std::vector<nlohmann::json> found;
    for (auto& line : Lines(dataDirectory, service)) {
        if (line.value("event", "") == event) found.push_back(line);
    }
    return found;
}

}  // namespace AnalyticsTests
