#pragma once

#include <Brisendo.Configs/IConfigPostProcessor.h>

#include <Inject/TypeName.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Brisendo::Configs {

// The post-processor kind named by a property declaration: a type, and how to make one of it when
// the type is a post-processor with a parameterless constructor.
class PostProcessorType {
public:
    template <class T>
    static PostProcessorType Of() {
        PostProcessorType type;
        type.type_ = typeid(T);
        type.name_ = Inject::TypeName<T>();
        if constexpr (std::is_base_of_v<IConfigPostProcessor, T>) {
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                type.factory_ = [] { return std::static_pointer_cast<IConfigPostProcessor>(std::make_shared<T>()); };
            } else {
                type.factory_ = []() -> std::shared_ptr<IConfigPostProcessor> {
                    throw std::invalid_argument("No parameterless constructor defined for type '" + Inject::TypeName<T>() + "'.");
                };
            }
        }
        return type;
    }

    const std::type_index& Type() const { return type_; }
    const std::string& Name() const { return name_; }
    bool IsPostProcessor() const { return static_cast<bool>(factory_); }
    // A new post-processor; null when the type is not one (PostProcessorsFactory reports that).
    std::shared_ptr<IConfigPostProcessor> CreateInstance() const { return factory_ ? factory_() : nullptr; }

    friend bool operator==(const PostProcessorType& a, const PostProcessorType& b) { return a.type_ == b.type_; }

private:
    PostProcessorType() = default;
    std::type_index type_ = typeid(void);
    std::string name_;
    std::function<std::shared_ptr<IConfigPostProcessor>()> factory_;
};

}  // namespace Brisendo::Configs
