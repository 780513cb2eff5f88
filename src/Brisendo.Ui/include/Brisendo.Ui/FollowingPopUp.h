#pragma once

#include <Brisendo.Ui/Window.h>
#include <Engine/Camera.h>
#include <Engine/Math.h>
#include <Engine/Object.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/RectTransform.h>
#include <Tween/Tween.h>

#include <cmath>
#include <optional>
#include <type_traits>

namespace Brisendo::Ui {

// Anything a pop-up can follow on screen: a point of the game world, absent when there is nothing
// to follow any more.
class IFolowee {
public:
    virtual ~IFolowee() = default;
    virtual std::optional<Engine::Vector3> Anchor() const = 0;
};

// A pop-up window that stays over a point of the game world. T is a scene object's component (so
// the pop-up holds it by a weak handle) that implements IFolowee. The pop-up closes itself in the
// frame its anchor disappears.
template <class T>
class FollowingPopUp : public Window {
    static_assert(std::is_base_of_v<IFolowee, T> && std::is_base_of_v<Engine::Object, T>,
                  "a following pop-up follows a scene component that implements IFolowee");

public:
    Engine::Ref<T> Folowee;
    Engine::Ref<Engine::Canvas> canvas;

    bool IsBlockingDrag() const override { return false; }

    void Init(T* folowee) {
        if (folowee == nullptr) {
            Close();
            return;
        }
        if (!folowee->Anchor()) Close();
        Folowee = folowee;
        Engine::SceneObject* parent = sceneObject().parent();
        canvas = parent != nullptr ? parent->GetComponentInParent<Engine::Canvas>() : nullptr;
        UpdatePosition();
        InitInternal();
    }

    void LateUpdate() override {
        if (CurrentAnchor()) {
            UpdatePosition();
        } else {
            Close();
        }
    }

    void AnimateShow(float duration, float delay) {
        if (!CurrentAnchor()) {
            Close();
            return;
        }
        Engine::Transform& t = transform();
        const Engine::Vector3 own = t.localScale();
        t.SetLocalScale(Engine::Vector3(0.f));
        Tween::DoScale(t, own, duration).SetDelay(delay).SetEase(Tween::Ease::OutBack);
        UpdatePosition();
    }

protected:
    virtual void InitInternal() {}

    // Over the anchor: the anchor's screen point as a place in the canvas's rectangle.
    void UpdatePosition() {
        const auto anchor = CurrentAnchor();
        Engine::Camera* camera = Engine::Camera::main();
        if (!anchor || camera == nullptr || !canvas) return;
        const Engine::Vector3 screenPoint = camera->WorldToScreenPoint(*anchor);
        const Engine::Screen& screen = Engine::Runtime::Current().screen();
        const Engine::Rect area = canvas->rectTransform().rect();
        const float x = (screenPoint.x / static_cast<float>(screen.width) - 0.5f) * area.width;
        const float y = (screenPoint.y / static_cast<float>(screen.height) - 0.5f) * area.height;
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        transform().SetLocalPosition(Engine::Vector3(x, y, 0.f));
    }

private:
    std::optional<Engine::Vector3> CurrentAnchor() const {
        if (!Folowee) return std::nullopt;
        return Folowee->Anchor();
    }
};

}  // namespace Brisendo::Ui
