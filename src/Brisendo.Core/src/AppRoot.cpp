#include <Brisendo.Core/AppRoot.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

namespace Brisendo::Core {

AppRoot::~AppRoot() = default;

void AppRoot::Start() {
    auto& runtime = Engine::Runtime::Current();
    runtime.application().runInBackground = true;
    runtime.application().targetFrameRate = 60;
    runtime.scenes().DontDestroyOnLoad(sceneObject());
    context_ = std::make_unique<AppContext>(*this);
    Inited = true;
    context_->Start();
}

}  // namespace Brisendo::Core
