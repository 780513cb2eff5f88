#pragma once

#include <Brisendo.Core/Registry.h>
#include <Brisendo.Rewards/IRewardDataConverter.h>
#include <Inject/TypeName.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Brisendo::Rewards {

// The converter classes that the rewards module's data factory creates by itself: a part list of the
// program's registry, filled by the registration functions of the libraries that define them
// (RegisterRewardDataConverter<T>(library)). A converter whose constructor is not public befriends this class.
class RewardDataConverterClasses {
public:
    struct Registration {
        std::string className;
        std::function<std::shared_ptr<IRewardDataConverter>()> create;
    };

    template <class T>
    bool Register(std::string className) {
        static_assert(std::is_base_of_v<IRewardDataConverter, T>,
                      "a registered converter must implement IRewardDataConverter");
        static_assert(!std::is_abstract_v<T>, "a registered converter must not be abstract");
        Add(Registration{std::move(className),
                         [] { return std::shared_ptr<IRewardDataConverter>(new T()); }});
        return true;
    }
    void Add(Registration registration);

    // By class name, so that the order does not depend on the order of static initialisation.
    std::vector<const Registration*> Enumerate() const;

private:
    std::vector<Registration> registrations_;
};

// Marks a converter class of the library being registered, so that the data factory uses one of it.
template <class T>
void RegisterRewardDataConverter(Core::LibraryRegistration& library) {
    library.registry().Parts<RewardDataConverterClasses>().Register<T>(Inject::ShortTypeName(typeid(T)));
}

}  // namespace Brisendo::Rewards
