#pragma once

#include <Brisendo.Saves/SaveData.h>
#include <Inject/Signal.h>

#include <memory>

namespace Brisendo::Saves {

// A document was made and is to be written.
class SaveReady : public Inject::Signal<std::shared_ptr<SaveData>> {};

}  // namespace Brisendo::Saves
