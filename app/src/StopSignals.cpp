/*
 * Turns SIGINT and SIGTERM into a flag to be polled while a StopSignals object lives; its
 * destructor puts the former handlers back. The handler only touches that flag, since little else
 * is allowed inside a signal handler.
 */
#include <App/StopSignals.h>

#include <csignal>
#include <stdexcept>

namespace App {
namespace {

volatile std::sig_atomic_t g_signal = 0;
bool g_installed = false;
struct sigaction g_previousInt {};
struct sigaction g_previousTerm {};

extern "C" void NoteStopSignal(int signal) {
    // The first signal wins; later ones don't change what signal() reports.
    if (g_signal == 0) g_signal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    // A second object would overwrite the saved former handlers with this one's, losing the
    // originals.
    if (g_installed) throw std::logic_error("Only one stop-signal handler may be installed at a time");
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = &NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // file writes and waits in progress carry on
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm);
    g_installed = true;
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    g_installed = false;
}

bool StopSignals::requested() const { return g_signal != 0; }

int StopSignals::signal() const { return g_signal; }

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

}  // namespace App
