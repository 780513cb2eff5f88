#pragma once

namespace Brisendo::Currencies {

// Marker of values that carry an amount. Has no operations and adds nothing to the size of the
// values that carry it.
struct IHasAmount {
protected:
    IHasAmount() = default;
    ~IHasAmount() = default;
    IHasAmount(const IHasAmount&) = default;
    IHasAmount& operator=(const IHasAmount&) = default;
};

}  // namespace Brisendo::Currencies
