/*
 * Keeps the list of runtime options, refusing null entries and repeated names; while the debug
 * tools are off, additions are ignored without an error.
 */
#include <Brisendo.DebugPanel/DebugTools.h>
#include <Brisendo.DebugPanel/RuntimeOptions.h>

#include <stdexcept>
#include <utility>

namespace Brisendo::DebugPanel {

void RuntimeOptions::AddOption(std::shared_ptr<RuntimeOption> option) {
    if (!DebugToolsEnabled()) return;
    if (!option) throw std::invalid_argument("A runtime option cannot be null");
    for (const auto& listed : options_) {
        if (listed->Name == option->Name)
            throw std::invalid_argument("A runtime option named " + option->Name + " is already listed");
    }
    // Runs before listing, so an option whose Init throws stays out of the list.
    option->Init();
    options_.push_back(std::move(option));
}

}  // namespace Brisendo::DebugPanel
