#pragma once

namespace Brisendo::Utils {

// A clock the Time facade reads: game time follows the time scale, real time does not.
class ITime {
public:
    virtual ~ITime() = default;

    virtual float deltaTime() const = 0;
    virtual double realtimeSinceStartup() const = 0;
    virtual int frameCount() const = 0;
    virtual float timeScale() const = 0;
    virtual void SetTimeScale(float value) = 0;
    virtual float time() const = 0;
};

// The engine's frame clock (of the current runtime).
class EngineTime final : public ITime {
public:
    float deltaTime() const override;
    double realtimeSinceStartup() const override;
    int frameCount() const override;
    float timeScale() const override;
    void SetTimeScale(float value) override;
    float time() const override;
};

}  // namespace Brisendo::Utils
