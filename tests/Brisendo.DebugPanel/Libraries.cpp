/*
 * Supplies the test program's library registry, filled once with the debug panel library.
 */
#include <Brisendo.DebugPanel/Library.h>
#include <TestSupport/Libraries.h>

const Brisendo::Core::Registry& TestSupport::Libraries() {
    return RegistryFilledOnce(
        [](Brisendo::Core::Registry& registry) { Brisendo::DebugPanel::RegisterLibrary(registry); });
}

JETFALL_TEST_LIBRARIES_ENVIRONMENT();
