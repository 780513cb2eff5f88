#pragma once

#include <Brisendo.Saves/ChangeSaveBehaviour.h>
#include <Engine/Ui/PointerHandlers.h>
#include <Inject/View.h>

#include <memory>

namespace Brisendo::Saves {

// Debug tool on a button: forgets every stored setting, deletes the save file and quits, so that the
// next start is a new game. The companions of the save file (".tmp", ".bak") are left alone. Saving
// is blocked first, so that nothing writes the file again before the program has quit.
class ResetSavesDebugButton : public Inject::View, public Engine::IPointerClickHandler {
public:
    std::shared_ptr<Saves::ChangeSaveBehaviour> ChangeSaveBehaviour;  // when the saves module is installed

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnClick();
};

}  // namespace Brisendo::Saves
