/*
 * Supplies the registry these tests run with, filled once with the Core and then the Ui library.
 */
#include <Brisendo.Core/Library.h>
#include <Brisendo.Ui/Library.h>
#include <TestSupport/Libraries.h>

const Brisendo::Core::Registry& TestSupport::Libraries() {
    return RegistryFilledOnce([](Brisendo::Core::Registry& registry) {
        Brisendo::Core::RegisterLibrary(registry);
        Brisendo::Ui::RegisterLibrary(registry);
    });
}

JETFALL_TEST_LIBRARIES_ENVIRONMENT();
