#pragma once

namespace Brisendo::DebugPanel {

// Whether the debug tools are live: in a debug build the debug button stays and runtime options
// register; in the shipped build the button removes itself and options are ignored. It is fixed when
// the program is built, so no input of a shipped program (command line, files, settings) reaches it.
bool DebugToolsEnabled();

// Switches the debug tools for the lifetime of this object (main thread), so that tests can check
// both behaviours in one build; the previous state comes back when it goes.
class ScopedDebugTools {
public:
    explicit ScopedDebugTools(bool enabled);
    ~ScopedDebugTools();
    ScopedDebugTools(const ScopedDebugTools&) = delete;
    ScopedDebugTools& operator=(const ScopedDebugTools&) = delete;

private:
    bool previous_;
};

}  // namespace Brisendo::DebugPanel
