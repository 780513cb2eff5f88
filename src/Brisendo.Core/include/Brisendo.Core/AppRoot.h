#pragma once

#include <Brisendo.Core/AppContext.h>
#include <Brisendo.Core/CoroutinerContextView.h>

#include <memory>

namespace Brisendo::Core {

// The persistent root object: when it starts it creates and starts the application context from
// the program's libraries (set by the scene that places the root; without them no module is found).
class AppRoot : public CoroutinerContextView {
public:
    ~AppRoot() override;

    void SetLibraries(std::shared_ptr<const Registry> libraries);

    static inline bool Inited = false;

    void Start() override;
    AppContext* context() const { return context_.get(); }

private:
    std::shared_ptr<const Registry> libraries_ = std::make_shared<const Registry>();
    std::unique_ptr<AppContext> context_;
};

}  // namespace Brisendo::Core
