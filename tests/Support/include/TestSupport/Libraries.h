#pragma once

#include <Brisendo.Core/Registry.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace TestSupport {

// The libraries a test program links, registered as the program registers its own: the program's
// Libraries.cpp defines this function with the registration functions it calls.
const Brisendo::Core::Registry& Libraries();

// Fills the registry before the first test of the program runs, so that the process-wide tables that
// registration fills (save record names and injectors, "$type" names) hold what the program's
// libraries register before any test reads a document.
class LibrariesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { Libraries(); }
};

// A registry filled once by `fill` and kept for the process.
inline const Brisendo::Core::Registry& RegistryFilledOnce(const std::function<void(Brisendo::Core::Registry&)>& fill) {
    static const std::unique_ptr<Brisendo::Core::Registry> registry = [&] {
        auto made = std::make_unique<Brisendo::Core::Registry>();
        fill(*made);
        return made;
    }();
    return *registry;
}

}  // namespace TestSupport

// One line in a test program's Libraries.cpp: the environment above, added before the tests run.
#define JETFALL_TEST_LIBRARIES_ENVIRONMENT()                                     \
    [[maybe_unused]] static ::testing::Environment* const jetfall_test_libraries_environment = \
        ::testing::AddGlobalTestEnvironment(new ::TestSupport::LibrariesEnvironment)
