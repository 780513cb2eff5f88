#pragma once

#include <atomic>

namespace Brisendo::Utils {

// Tells whether the program runs on a device of an automated test lab, where analytics must stay
// silent. The flag is false until Detect finds otherwise.
class TestLabDetector {
public:
    static bool IsRunningInTestLab() { return isRunningInTestLab_.load(); }

    // Reads the device's "firebase.test.lab" system setting, logs what it read and sets the flag
    // when it is "true". Hosts without such a setting read an empty value.
    static void Detect();

private:
    static inline std::atomic<bool> isRunningInTestLab_{false};
};

}  // namespace Brisendo::Utils
