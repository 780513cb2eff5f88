/*
 * Checks what the rewards module offers to the rest of the program, from two sides. One test
 * installs the module into a container and resolves its interfaces, then looks for the rewarder's
 * record in the save system. The other leaves the container alone and walks the library registry,
 * from which it builds the installer through its registered factory.
 */
#include <TestSupport/Libraries.h>
#include <Brisendo.Rewards/RegisterRewardDataConverter.h>
#include <Brisendo.Rewards/RewardDataFactory.h>
#include <Brisendo.Rewards/RewarderSaveData.h>
#include <Brisendo.Saves/SaveComponentTypes.h>
#include <Brisendo.Saves/SaveInjector.h>
#include <gmock/gmock.h>

#include "RewardsTestSupport.h"

namespace RewardsTests {
namespace {

TEST(RewardsModule, BindsOneRewarderAndOneDataFactory) {
    // Passing false leaves IVisualRewarder unbound, so this also shows that the rewarder resolves
    // while no view exists.
    RewardsContext context(false);
    EXPECT_EQ(context.binder.GetInstance<IRewarder>(), context.binder.GetInstance<IRewarder>());
    EXPECT_NE(context.rewarder(), nullptr);
    EXPECT_EQ(context.binder.GetInstance<IRewardDataFactory>(),
              context.binder.GetInstance<IRewardDataFactory>());
    EXPECT_NE(std::dynamic_pointer_cast<RewardDataFactory>(context.binder.GetInstance<IRewardDataFactory>()),
              nullptr);
    // The rewarder's record type is known to the save system under its save name.
    EXPECT_NE(std::dynamic_pointer_cast<RewarderSaveData>(
                  Brisendo::Saves::SaveInjector().GetSave(*context.rewarder())),
              nullptr);
    // Stays false when the record type is not registered at all, so a missing entry fails like a
    // wrong name.
    bool named = false;
    for (const auto& type : Brisendo::Saves::SaveComponentTypes::Registered()) {
        if (type.Type == typeid(RewarderSaveData)) named = type.Attribute.Name == "Rewarder";
    }
    EXPECT_TRUE(named);
}

TEST(RewardsModule, IsRegisteredWithoutALogicInitializerAndWithItsConverter) {
    const Brisendo::Core::InstallerRegistration* found = nullptr;
    for (const auto* registration : TestSupport::Libraries().Enumerate()) {
        if (registration->className == "RewardsInstaller") found = registration;
    }
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->library, "Brisendo.Rewards");
    const auto installer = found->factory(TestSupport::Libraries());
    EXPECT_EQ(installer->Name(), "Brisendo.Rewards");
    EXPECT_EQ(installer->Priority(), Brisendo::Core::Priority::Simple);
    EXPECT_EQ(installer->LogicInitializer(), nullptr);

    std::vector<std::string> converters;
    for (const auto* registration : TestSupport::Libraries().PartsOrEmpty<RewardDataConverterClasses>().Enumerate())
        converters.push_back(registration->className);
    // ElementsAre compares the whole list, so a second converter registered with the library fails
    // here too.
    EXPECT_THAT(converters, testing::ElementsAre("CurrencyRewardDataConverter"));
}

}  // namespace
}  // namespace RewardsTests
