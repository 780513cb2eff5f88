#pragma once

#include <Brisendo.Rewards/FlyingRewardItem.h>
#include <Brisendo.Rewards/HiddenRewardGoal.h>
#include <Brisendo.Rewards/RewardGoals.h>
#include <Brisendo.Rewards/VisualRewarder.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Inject/Context.h>

#include <functional>
#include <string>

#include "RewardsTestSupport.h"

namespace RewardsTests {

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr const char* kItemTemplate = "Test/FlyingItem";

// A currency reward that flies with a chosen number of items.
class CoinsWithItems final : public CurrencyReward {
public:
    CoinsWithItems(Brisendo::Currencies::Amount amount, std::int32_t items, std::string info = "Floor_5")
        : CurrencyReward(Money(Coins::Instance(), amount), std::move(info)), items_(items) {}
    std::int32_t Particles() const override { return items_; }

private:
    std::int32_t items_;
};

// The rewards modules with a real visual rewarder on a screen canvas (1000 x 2000 pixels) of the
// persistent scene, and items that fly for 0.3 s of real time, each leaving 0.1 s after the one
// before it, on a straight path.
class VisualScene {
public:
    VisualScene() {
        Inject::Context::Publish(rewards.binder);
        runtime().screen().SetSize(1000, 2000);
        runtime().resources().RegisterTemplate(kItemTemplate, [](Engine::SceneObject& root) {
            Engine::RectTransform::Of(root).SetSizeDelta({40.f, 40.f});
            auto& image = root.AddComponent<Engine::Image>();
            auto& item = root.AddComponent<FlyingRewardItem>();
            item.icon = &image;
            item.time = 0.3f;
            item.delay = 0.1f;
        });
        canvas = &runtime().scenes().persistentScene().CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto& object = Stretched(*canvas, "VisualRewarder");
        view = &object.AddComponent<VisualRewarder>();
        view->flyingItemPrefab = kItemTemplate;
    }
    ~VisualScene() { Inject::Context::Clear(); }

    Engine::Runtime& runtime() { return rewards.runtime; }

    static Engine::SceneObject& Stretched(Engine::SceneObject& parent, const std::string& name) {
        auto& object = parent.CreateChild(name);
        auto& rect = Engine::RectTransform::Of(object);
        rect.SetAnchors(Engine::Vector2(0.f), Engine::Vector2(1.f));
        rect.SetSizeDelta(Engine::Vector2(0.f));
        return object;
    }
    // A goal of type T at a point of the canvas (relative to its centre).
    template <class T>
    T& AddGoal(Engine::Vector2 at, const std::string& name = "Goal") {
        auto& object = canvas->CreateChild(name);
        Engine::RectTransform::Of(object).SetAnchoredPosition(at);
        return object.AddComponent<T>();
    }
    CurrencyRewardGoal& AddCoinGoal(Engine::Vector2 at, const std::string& name = "CoinCounter") {
        auto& goal = AddGoal<CurrencyRewardGoal>(at, name);
        goal.currencyName = "Coins";
        return goal;
    }
    // A hidden goal inside a panel of its own; the panel is what slides.
    HiddenRewardGoal& AddHiddenGoal(Engine::Vector2 at) {
        auto& panel = canvas->CreateChild("HiddenPanel");
        Engine::RectTransform::Of(panel).SetAnchoredPosition(at);
        auto& goal = panel.CreateChild("HiddenGoal").AddComponent<HiddenRewardGoal>();
        Engine::RectTransform::Of(goal.sceneObject());
        goal.parentObject = &panel;
        return goal;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime().RunFrame(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Frames until the condition holds (at most `limit`); how many it took, or -1.
    int FramesUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i <= limit; ++i) {
            if (condition()) return i;
            runtime().RunFrame(kFrame);
        }
        return -1;
    }
    double Now() { return runtime().time().unscaledTimeAsDouble; }
    std::size_t ItemsInFlight() { return runtime().FindObjectsOfType<FlyingRewardItem>().size(); }

    // A reward through the rewarder whose items start at a screen point.
    std::shared_ptr<RewardOptions> Give(std::shared_ptr<Reward> reward,
                                        Engine::Vector3 from = {500.f, 200.f, 0.f}) {
        auto options = std::make_shared<RewardOptions>(std::move(reward));
        options->Particles = OptionalPosition{true, from};
        options->PopUp = OptionalPosition::Empty();
        rewards.rewarder()->GiveReward(options);
        return options;
    }

    RewardsContext rewards{false};
    Engine::SceneObject* canvas = nullptr;
    VisualRewarder* view = nullptr;
};

}  // namespace RewardsTests
