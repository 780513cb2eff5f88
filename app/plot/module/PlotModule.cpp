// The module the program opens to draw charts (see Plot/PlotModule.h).
#include <Plot/LineChart.h>
#include <Plot/PlotModule.h>

namespace {

void WritePng(const std::filesystem::path& file, const std::vector<Plot::LineChart>& charts, int width, int heightPerChart) {
    Plot::WritePng(file, charts, width, heightPerChart);
}

const Plot::PlotModule kModule{&WritePng};

}  // namespace

extern "C" __attribute__((visibility("default"))) const Plot::PlotModule* JetfallPlotModule() { return &kModule; }
