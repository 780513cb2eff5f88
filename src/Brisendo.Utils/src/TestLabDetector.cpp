#include <Brisendo.Utils/TestLabDetector.h>
#include <Engine/Log.h>

#include <string>

namespace Brisendo::Utils {
namespace {

// The desktop and headless hosts have no device settings of a test lab, so there is nothing to
// read; a phone host reads its system setting here.
std::string ReadTestLabSetting() { return {}; }

}  // namespace

void TestLabDetector::Detect() {
    const std::string value = ReadTestLabSetting();
    Engine::Log::Info("Running in test lab = " + value);
    isRunningInTestLab_.store(value == "true");
}

}  // namespace Brisendo::Utils
