#pragma once

#include <Brisendo.Ui/UiFader.h>

namespace Brisendo::Ui {

// Slides the window along one axis of its local position: in from `delta` away to where it stands,
// out by `delta` from where it stands, after which it is put back at its starting point (inactive
// or destroyed by then, by the window). With a positive `delta` set in the editor the window moves
// downwards (or to the left) unless `invert` is set: the sign is turned once, when the fader is
// created.
class SlideFader : public UiFader {
public:
    bool invert = false;
    float duration = 0.2f;
    int delta = 0;

    void Awake() override;
    void FadeIn(FadeFinished onFinished) override;
    void FadeOut(FadeFinished onFinished) override;

protected:
    enum class Axis { X, Y };
    explicit SlideFader(Axis axis) : axis_(axis) {}

private:
    Axis axis_;
    bool signSet_ = false;
};

// Vertical: in from below, out downwards.
class BottomUpFader final : public SlideFader {
public:
    BottomUpFader() : SlideFader(Axis::Y) {}
};

// Horizontal: in from the left, out to the left.
class RightLeftFader final : public SlideFader {
public:
    RightLeftFader() : SlideFader(Axis::X) {}
};

}  // namespace Brisendo::Ui
