#pragma once

// What the analytics services' stand-ins wrote in a data directory, read back per service.
#include <Sdk/AnalyticsJournal.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace GameEventFiles {

inline const char* const kServices[] = {"appmetrica", "appsflyer", "facebook", "firebase"};
// The services that get the game's three-tag events.
inline const char* const kTagged[] = {"firebase", "appsflyer", "facebook"};

// Every line of one service's file, read as JSON.
inline std::vector<nlohmann::json> Lines(const std::filesystem::path& dataDirectory, const std::string& service) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(Sdk::AnalyticsJournal::FileOf(dataDirectory / "analytics", service));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The parameters of each event of that name, in file order. AppsFlyer keeps them as texts under
// "values", the others typed under "parameters".
inline std::vector<nlohmann::json> EventsNamed(const std::filesystem::path& dataDirectory, const std::string& service,
                                               const std::string& event) {
    std::vector<nlohmann::json> found;
    for (auto& line : Lines(dataDirectory, service)) {
        if (line.value("event", "") != event) continue;
        found.push_back(line.contains("values") ? line["values"] : line["parameters"]);
    }
    return found;
}

// The names of the events of a service, in file order.
inline std::vector<std::string> EventNames(const std::filesystem::path& dataDirectory, const std::string& service) {
    std::vector<std::string> names;
    for (auto& line : Lines(dataDirectory, service)) {
        if (line.contains("event")) names.push_back(line["event"]);
    }
    return names;
}

}  // namespace GameEventFiles
