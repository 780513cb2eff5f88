#pragma once

#include <string>
#include <sys/types.h>

namespace DesktopTests {

// A virtual X display of this test process's own (Xvfb with Mesa's software OpenGL), so that window
// tests run the same on a desktop, in CI and over ssh. DISPLAY points at it while it lives.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool running() const { return pid_ > 0; }
    // Why it is not running.
    const std::string& failure() const { return failure_; }

private:
    pid_t pid_ = -1;
    std::string failure_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace DesktopTests
