/*
 * Supplies the registry that this test program runs against: one function has seven libraries,
 * from Core to Rewards, register themselves in it.
 */
#include <Brisendo.Configs/Library.h>
#include <Brisendo.Core/Library.h>
#include <Brisendo.Rewards/Library.h>
#include <Brisendo.Saves/Library.h>
#include <Brisendo.Ui/Library.h>
#include <Brisendo.Wallet/Library.h>
#include <Game.Flow/Library.h>
#include <TestSupport/Libraries.h>

const Brisendo::Core::Registry& TestSupport::Libraries() {
    // Callers get a const reference, so a library the tests need has to be registered inside this
    // callback.
    return RegistryFilledOnce([](Brisendo::Core::Registry& registry) {
        Brisendo::Core::RegisterLibrary(registry);
        Brisendo::Configs::RegisterLibrary(registry);
        Brisendo::Saves::RegisterLibrary(registry);
        Game::Flow::RegisterLibrary(registry);
        Brisendo::Ui::RegisterLibrary(registry);
        Brisendo::Wallet::RegisterLibrary(registry);
        Brisendo::Rewards::RegisterLibrary(registry);
    });
}

JETFALL_TEST_LIBRARIES_ENVIRONMENT();
