#pragma once

#include <Serialization/DateTime.h>

namespace Brisendo::Advertising {

// The current time for ad pacing rules. No rule reads it yet.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual Serialization::DateTime CurrentTime() const = 0;
};

// The wall clock, in UTC.
class TimeProvider final : public ITimeProvider {
public:
    Serialization::DateTime CurrentTime() const override { return Serialization::NowUtc(); }
};

}  // namespace Brisendo::Advertising
