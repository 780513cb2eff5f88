#pragma once

#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Inject/Injectable.h>

#include <optional>
#include <string>

namespace Brisendo::Core {

// A service that holds a settings asset, read from "Settings/" + the settings type's simple name.
// TSettings provides `static constexpr const char* SettingsName` and `static TSettings Parse(const std::string&)`.
template <class TSettings>
class InspectorSettings : public virtual Inject::IInjectable {
public:
    void PostConstruct() override {
        const std::string path = std::string("Settings/") + TSettings::SettingsName;
        auto text = Engine::Runtime::Current().resources().LoadText(path);
        if (!text) {
            Engine::Log::Error("Error while loading settings from path " + path);
            return;
        }
        Data = TSettings::Parse(*text);
        OnLoaded();
    }

    std::optional<TSettings> Data;

protected:
    virtual void OnLoaded() {}
};

}  // namespace Brisendo::Core
