/*
 * Turns a list of line charts into one PNG, stacked top to bottom in a single column. The public
 * entry rejects bad data, bad sizes and an unwritable path before it takes the lock and touches
 * the plotting library. It then configures the stream, starts it, draws the charts in list order
 * and ends the stream. Drawing relies on the earlier validation and makes no checks of its own.
 */
#include <Plot/LineChart.h>

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace Plot {
namespace {

// The plotting library keeps global state per stream: one chart file at a time.
std::mutex g_plotting;

// Colours of the lines in map 0 (index 0 is the background, 1 the axes and labels).
constexpr int kLineColours[][3] = {{214, 39, 40}, {31, 119, 180}, {44, 160, 44}, {255, 127, 14}, {148, 103, 189}, {140, 86, 75}};
constexpr int kLineColourCount = static_cast<int>(sizeof kLineColours / sizeof kLineColours[0]);

// Throws on the first problem found, so a bad chart late in the list stops the plot before
// anything is drawn. Infinities are refused as well as NaN, since either would spoil the axis
// range Draw computes.
void Validate(const std::vector<LineChart>& charts) {
    if (charts.empty()) throw std::invalid_argument("nothing to plot");
    for (const auto& chart : charts) {
        if (chart.series.empty()) throw std::invalid_argument("the chart \"" + chart.title + "\" has no lines");
        for (const auto& series : chart.series) {
            if (series.values.empty()) throw std::invalid_argument("the line \"" + series.label + "\" has no values");
            for (double v : series.values) {
                if (!std::isfinite(v)) throw std::invalid_argument("the line \"" + series.label + "\" has a value that is not a number");
            }
        }
    }
}

void Draw(const LineChart& chart) {
    std::size_t longest = 0;
    double top = 0.0, bottom = 0.0;
    for (const auto& series : chart.series) {
        longest = std::max(longest, series.values.size());
        for (double v : series.values) {
            top = std::max(top, v);
            bottom = std::min(bottom, v);
        }
    }
    // Both limits start at 0, so the axis includes zero and this case arises when the values are
    // all 0: the range becomes 0 to 1 instead of having no height.
    if (top <= bottom) top = bottom + 1.0;
    top += (top - bottom) * 0.08;  // room for the legend
    pladv(0);
    plvsta();
    // Values are numbered from 1 along x. A chart whose longest line has one value still gets the
    // range 1 to 2, because a window needs some width.
    plwind(1.0, std::max<double>(2.0, static_cast<double>(longest)), bottom, top);
    plcol0(1);
    plbox("bcnstg", 0.0, 0, "bcnstvg", 0.0, 0);
    pllab(chart.xLabel.c_str(), chart.yLabel.c_str(), chart.title.c_str());
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        const auto& series = chart.series[i];
        std::vector<PLFLT> x(series.values.size()), y(series.values.begin(), series.values.end());
        for (std::size_t k = 0; k < x.size(); ++k) x[k] = static_cast<PLFLT>(k + 1);
        plcol0(2 + static_cast<int>(i) % kLineColourCount);
        plwidth(2.0);
        plline(static_cast<PLINT>(x.size()), x.data(), y.data());
        // A single point makes no line segment, so a symbol is drawn to keep it visible.
        if (x.size() == 1) plpoin(1, x.data(), y.data(), 17);
        plwidth(1.0);
        // The legend: each line's label in its colour, along the top inside the frame.
        plmtex("t", -1.5, 0.02 + 0.2 * static_cast<double>(i % 5), 0.0, series.label.c_str());
    }
}

}  // namespace

void WritePng(const std::filesystem::path& file, const std::vector<LineChart>& charts, int width, int heightPerChart) {
    Validate(charts);
    if (width < 64 || heightPerChart < 64 || width > 8192 || heightPerChart > 8192) {
        throw std::invalid_argument("a plot must be 64 to 8192 pixels on each side");
    }
    // Opening for writing creates the file or empties an existing one, and turns a bad path into
    // an exception before the library starts.
    if (std::FILE* probe = std::fopen(file.c_str(), "wb")) {
        std::fclose(probe);
    } else {
        throw std::runtime_error("cannot write the plot to " + file.string());
    }
    std::lock_guard lock(g_plotting);
    // Three charts at 400 pixels each give an image 1200 pixels high.
    const int height = heightPerChart * static_cast<int>(charts.size());
    plsdev("pngcairo");
    plsfnam(file.c_str());
    plspage(0.0, 0.0, width, height, 0, 0);
    plscolbg(255, 255, 255);
    plscol0(1, 40, 40, 40);
    for (int i = 0; i < kLineColourCount; ++i) plscol0(2 + i, kLineColours[i][0], kLineColours[i][1], kLineColours[i][2]);
    // One column with a row per chart; pladv(0) in Draw moves on to the next row. This and the
    // device, file and page settings must come before plinit.
    plssub(1, static_cast<PLINT>(charts.size()));
    plinit();
    for (const auto& chart : charts) Draw(chart);
    plend();
}

}  // namespace Plot
