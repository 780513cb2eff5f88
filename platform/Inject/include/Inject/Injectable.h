#pragma once

namespace Inject {

class InjectionBinder;

// Without reflection every injectable class fills its own injection points. An override calls its
// base class first, so base points are filled (and base post-construct steps run) before the class's
// own:
//
//   void InjectFrom(InjectionBinder& binder) override {
//       Base::InjectFrom(binder);
//       wallet = binder.GetInstance<IWallet>();
//   }
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectFrom(InjectionBinder& binder) {}
    // Runs once the injection points are filled.
    virtual void PostConstruct() {}
};

}  // namespace Inject
