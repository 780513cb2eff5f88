#pragma once

#include <Plot/LineChart.h>

#include <filesystem>
#include <vector>

namespace Plot {

// The charts are drawn by a module of their own (jetfall-plot.so, beside the program), which the
// program opens only when it draws one: the plotting library and the dozen libraries behind it are
// then loaded by `simulate --plot` alone, never by a start of the game.
struct PlotModule {
    void (*writePng)(const std::filesystem::path& file, const std::vector<LineChart>& charts, int width,
                     int heightPerChart);
};

// The module's one entry point, an extern "C" function returning its PlotModule.
inline constexpr const char* kPlotModuleEntry = "JetfallPlotModule";
inline constexpr const char* kPlotModuleFile = "jetfall-plot.so";

}  // namespace Plot
