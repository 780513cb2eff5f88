/*
 * Fills the registry for this test program: the four libraries register first, then the test types
 * used in "$type" texts. The latter functions are defined in the test files and only declared
 * here, so names and namespaces must match.
 */
#include <Brisendo.Advertising/Library.h>
#include <Brisendo.Configs/Library.h>
#include <Game.Flow/Library.h>
#include <Game.Proto.Shared/Library.h>
#include <TestSupport/Libraries.h>

namespace InterstitialConfigTests {
void RegisterTestTypes();
}
namespace JsonMembersTests {
void RegisterTestTypes();
}

const Brisendo::Core::Registry& TestSupport::Libraries() {
    return RegistryFilledOnce([](Brisendo::Core::Registry& registry) {
        Brisendo::Configs::RegisterLibrary(registry);
        Game::Flow::RegisterLibrary(registry);
        Brisendo::Advertising::RegisterLibrary(registry);
        Game::Proto::Shared::RegisterLibrary(registry);
        InterstitialConfigTests::RegisterTestTypes();
        JsonMembersTests::RegisterTestTypes();
    });
}

JETFALL_TEST_LIBRARIES_ENVIRONMENT();
