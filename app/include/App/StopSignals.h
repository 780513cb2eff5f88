#pragma once

namespace App {

// While it exists, SIGINT and SIGTERM no longer end the process at once: they are noted, and the
// host's loop ends after the frame in progress and shuts down in order (a save being written is
// finished, the log is completed). The previous handlers come back when it goes. One at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool requested() const;
    // The first signal that arrived (0 while none has).
    int signal() const;
    // "SIGINT", "SIGTERM", or "a signal" for any other.
    static const char* Name(int signal);
};

}  // namespace App
