/*
 * Builds a text summary of the .jsonl files in a folder: for each file, its name without
 * extension, then how often each event name occurs, in name order.
 */
#include <App/AnalyticsSummary.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace App {

std::string AnalyticsSummary(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error code keeps a folder that cannot be opened from throwing; it ends in the same
    // message as an empty one.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".jsonl" && it->is_regular_file()) files.push_back(it->path());
    }
    if (files.empty()) return "No analytics events recorded in " + folder.string() + "\n";
    std::sort(files.begin(), files.end());
    std::string text;
    for (const auto& file : files) {
        std::map<std::string, long> counts;
        long unreadable = 0;
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            // With exceptions off, a malformed line yields a discarded value, which is no object
            // and counts as unreadable. An object without a string "event" is skipped uncounted.
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_object()) {
                ++unreadable;
                continue;
            }
            const auto event = json.find("event");
            if (event != json.end() && event->is_string()) ++counts[event->get<std::string>()];
        }
        text += file.stem().string() + "\n";
        if (counts.empty()) text += "  (no events)\n";
        for (const auto& [event, count] : counts) text += "  " + event + " " + std::to_string(count) + "\n";
        if (unreadable > 0) text += "  (unreadable lines) " + std::to_string(unreadable) + "\n";
    }
    return text;
}

}  // namespace App
