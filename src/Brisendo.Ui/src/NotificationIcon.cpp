/*
 * Keeps one number per key and shows their sum as a badge. Set replaces the key's number, adds
 * everything up and hands the result to ApplyVisibility, which animates only when the badge
 * appears or disappears and otherwise just updates the text. currentValue_ remembers whether the
 * badge counts as shown.
 */
#include <Brisendo.Ui/NotificationIcon.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Text.h>
#include <Tween/Tween.h>

#include <algorithm>
#include <limits>

namespace Brisendo::Ui {
namespace {
constexpr float kPopTime = 0.2f;
}

void NotificationIcon::Awake() { Init(); }

// Also on first use: a badge whose object starts inactive is used before it ever wakes.
void NotificationIcon::Init() {
    if (initialised_) return;
    initialised_ = true;
    text_ = sceneObject().GetComponentInChildren<Engine::Text>(true);
    // Starts from the object's real state, so the first Set animates only if something changes.
    currentValue_ = sceneObject().activeSelf();
}

void NotificationIcon::Set(const std::string& key, std::int32_t val) {
    Init();
    // The old entry goes first: "a" set to 2 and then to 5 adds 5, not 7.
    std::erase_if(values_, [&](const auto& pair) { return pair.first == key; });
    values_.emplace_back(key, val);
    // Summed in 64 bits and then clamped, so 2147483647 + 1 shows 2147483647 instead of wrapping.
    std::int64_t sum = 0;
    for (const auto& pair : values_) sum += pair.second;
    value_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
    // Only zero hides the badge: 3 and -3 cancel out, while -2 alone is shown.
    ApplyVisibility(value_ != 0, std::to_string(value_));
}

void NotificationIcon::ApplyVisibility(bool shown, const std::string& message) {
    Engine::Transform& t = transform();
    if (shown == currentValue_) {
        if (text_ && text_->text() != message) text_->SetText(message);
        return;
    }
    currentValue_ = shown;
    Tween::Kill(t);
    t.SetLocalScale(Engine::Vector3(1.f));
    if (shown) {
        if (text_) text_->SetText(message);
        sceneObject().SetActive(true);
        t.SetLocalScale(Engine::Vector3(0.f));
        Tween::DoScale(t, 1.f, kPopTime).SetEase(Tween::Ease::OutBack);
    } else {
        Tween::DoScale(t, 0.f, kPopTime);
    }
}

void NotificationIcon::QuickHide() {
    Init();
    sceneObject().SetActive(false);
    currentValue_ = false;
}

}  // namespace Brisendo::Ui
