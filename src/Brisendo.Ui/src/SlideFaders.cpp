/*
 * Slides an object along one axis, from an offset to its resting place and back out. Awake fixes
 * the sign of delta: 300 with invert off becomes -300, so a window resting at x = 0 enters from
 * -300 and leaves towards -300.
 */
#include <Brisendo.Ui/SlideFaders.h>
#include <Engine/SceneObject.h>
#include <Engine/Transform.h>
#include <Tween/Tween.h>

namespace Brisendo::Ui {

void SlideFader::Awake() {
    if (signSet_) return;
    signSet_ = true;
    if (!invert) delta = -delta;
}

void SlideFader::FadeIn(FadeFinished onFinished) {
    Engine::Transform& t = transform();
    Engine::Vector3 start = t.localPosition();
    // The current position is taken as the resting place, so the object must stand there when the
    // fade begins.
    const float rest = axis_ == Axis::X ? start.x : start.y;
    (axis_ == Axis::X ? start.x : start.y) = rest + static_cast<float>(delta);
    t.SetLocalPosition(start);
    auto slide =
        axis_ == Axis::X ? Tween::DoLocalMoveX(t, rest, duration) : Tween::DoLocalMoveY(t, rest, duration);
    slide.OnComplete([onFinished] {
        if (onFinished) onFinished();
    });
}

void SlideFader::FadeOut(FadeFinished onFinished) {
    Engine::Transform& t = transform();
    const Engine::Vector3 world = t.position();
    const Engine::Vector3 local = t.localPosition();
    const float end = (axis_ == Axis::X ? local.x : local.y) + static_cast<float>(delta);
    auto slide =
        axis_ == Axis::X ? Tween::DoLocalMoveX(t, end, duration) : Tween::DoLocalMoveY(t, end, duration);
    Engine::Ref<SlideFader> self(this);
    slide.OnComplete([self, world, onFinished] {
        // Back to the starting position before onFinished, so a later FadeIn reads the right
        // resting place.
        if (self) self->transform().SetPosition(world);
        if (onFinished) onFinished();
    });
}

}  // namespace Brisendo::Ui
