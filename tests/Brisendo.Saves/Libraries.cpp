/*
 * Fills one registry, a single time, with the two libraries these tests use, then registers the
 * test records, which need no registry.
 */
#include <Brisendo.Saves/Library.h>
#include <Game.Proto.Shared/Library.h>
#include <TestSupport/Libraries.h>

#include "TestRecords.h"

const Brisendo::Core::Registry& TestSupport::Libraries() {
    return RegistryFilledOnce([](Brisendo::Core::Registry& registry) {
        Brisendo::Saves::RegisterLibrary(registry);
        Game::Proto::Shared::RegisterLibrary(registry);
        SavesTests::RegisterTestRecords();
    });
}

JETFALL_TEST_LIBRARIES_ENVIRONMENT();
