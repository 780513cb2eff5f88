#pragma once

#include <Plot/PlotModule.h>

namespace App {

// Opens the plotting module, once for the process (it stays loaded): the one named by the
// JETFALL_PLOT_MODULE environment variable, else the one beside the program, else the one of the
// build. Throws std::runtime_error saying which file could not be loaded and why.
const Plot::PlotModule& LoadPlotModule();

}  // namespace App
