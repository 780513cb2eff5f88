/*
 * Supplies the test support with the registry these tests draw on, filled through one callback
 * with the configs, saves and advertising libraries.
 */
#include <Brisendo.Advertising/Library.h>
#include <Brisendo.Configs/Library.h>
#include <Brisendo.Saves/Library.h>
#include <TestSupport/Libraries.h>

const Brisendo::Core::Registry& TestSupport::Libraries() {
    return RegistryFilledOnce([](Brisendo::Core::Registry& registry) {
        Brisendo::Configs::RegisterLibrary(registry);
        Brisendo::Saves::RegisterLibrary(registry);
        Brisendo::Advertising::RegisterLibrary(registry);
    });
}

JETFALL_TEST_LIBRARIES_ENVIRONMENT();
