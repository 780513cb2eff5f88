#pragma once

#include <App/HostOptions.h>

namespace App {

// The small tools of the command line ("save dump", "balance"). Returns the exit code, or -1 when
// the command is not one of them.
int RunTool(const HostOptions& options);

}  // namespace App
