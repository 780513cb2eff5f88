#pragma once

#include <Inject/Signal.h>

namespace Brisendo::Advertising {

// Raised when ads are removed.
class AdsDisabledEvent : public Inject::Signal<> {};

// The ads-removed switch (bought by the player). Once on, it stays on.
class IAdDisabler {
public:
    virtual ~IAdDisabler() = default;

    virtual AdsDisabledEvent& AdsDisabled() = 0;
    virtual bool ShouldDisableAds() const = 0;
    virtual void RemoveAds() = 0;
};

}  // namespace Brisendo::Advertising
