#pragma once

#include <Engine/Behaviour.h>
#include <Inject/Injectable.h>
#include <Inject/InjectionBinder.h>

namespace Inject {

// Base of scene behaviours served by the injection context: the injection points are filled and the
// post-construct steps run in Awake (or, for views created before the context exists, as soon as it
// does). A subclass that overrides Awake calls View::Awake() first. A view whose injection fails is
// logged (object, class) and disabled, so it never starts with missing fields.
class View : public Engine::Behaviour, public virtual IInjectable {
public:
    void Awake() override;
    bool injected() const { return injected_; }

private:
    bool injectionRequested_ = false;
    bool injected_ = false;
};

}  // namespace Inject
