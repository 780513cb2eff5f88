#pragma once

#include <Brisendo.Wallet/IconSets.h>
#include <Engine/Resources.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Brisendo::Wallet {

// The program's icon sets, registered while the modules install and read by the currency views.
// Main thread only.
class Icons {
public:
    // Where an icon set of class T is read from: "UI/Icons/" + T::AssetName.
    template <class T>
    static std::string PathOf() {
        return std::string("UI/Icons/") + T::AssetName;
    }

    // Reads the icon set of class T from the resources and makes it the registered one of its class,
    // in place of one registered before (each installation of a module reads its set again). A
    // missing resource is an std::runtime_error naming the path, and a malformed one the parser's
    // error; either way no set of class T stays registered.
    template <class T>
    static void Register(const Engine::Resources& resources) {
        auto& sets = iconsObjects();
        std::erase_if(sets, [](const Entry& entry) { return entry.first == std::type_index(typeid(T)); });
        const std::string path = PathOf<T>();
        const std::optional<std::string> text = resources.LoadText(path);
        if (!text) throw std::runtime_error("There is no icon set at " + path);
        sets.emplace_back(typeid(T), std::make_shared<const T>(T::Parse(*text)));
    }

    // The registered icon set of class T, or null.
    template <class T>
    static std::shared_ptr<const T> Get() {
        for (const Entry& entry : iconsObjects()) {
            if (entry.first == std::type_index(typeid(T)))
                return std::static_pointer_cast<const T>(entry.second);
        }
        return nullptr;
    }

    // The null icon of the registered DefaultIcons, or none.
    static std::optional<std::string> NullImage();

    // Forgets every registered set.
    static void Clear() { iconsObjects().clear(); }

private:
    using Entry = std::pair<std::type_index, std::shared_ptr<const void>>;
    static std::vector<Entry>& iconsObjects();
};

}  // namespace Brisendo::Wallet
