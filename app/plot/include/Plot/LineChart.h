#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Plot {

// One line: a value per run (x = 1, 2, ...).
struct Series {
    std::string label;
    std::vector<double> values;
};

struct LineChart {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::vector<Series> series;
};

// Draws the charts one above the other into a PNG of width × (height per chart). Refuses, with
// std::invalid_argument, charts without values or with values that are not finite, and, with
// std::runtime_error, a file that cannot be written — before the plotting library is asked to
// draw, since that library ends the process on its own errors.
void WritePng(const std::filesystem::path& file, const std::vector<LineChart>& charts, int width = 960,
              int heightPerChart = 420);

}  // namespace Plot
