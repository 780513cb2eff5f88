#pragma once

#include <Brisendo.Core/AppContext.h>
#include <Brisendo.Core/CoroutinerContextView.h>

#include <memory>

namespace Brisendo::Core {

// The persistent root object: when it starts it creates and starts the application context.
class AppRoot : public CoroutinerContextView {
public:
    ~AppRoot() override;

    static inline bool Inited = false;

    void Start() override;
    AppContext* context() const { return context_.get(); }

private:
    std::unique_ptr<AppContext> context_;
};

}  // namespace Brisendo::Core
