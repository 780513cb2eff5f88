/*
 * Animates rewards in the scene as items flying to a goal, and as particle bursts. Start binds
 * this view as IVisualRewarder, which is how Rewarder finds it. A flight works out the reward's
 * look, gathers the goals afresh, picks one and launches the items. The view never gives the
 * reward itself: it passes the options to the completion callback, at once when there is nothing
 * to animate, and throws when a flight cannot start.
 */
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Rewards/FlyingRewardItem.h>
#include <Brisendo.Rewards/VisualRewarder.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Particles/ParticleSystemRenderer.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Inject/Context.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Brisendo::Rewards {
namespace {

// The pointer refers into the vector, so it holds only while the vector is unchanged; null means
// that no item has this type.
template <class Item, class Key>
const Item* FirstOfType(const std::vector<Item>& items, const Key& type) {
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.Type == type; });
    return found == items.end() ? nullptr : &*found;
}

RewardGoal* FirstAccepting(const std::vector<Engine::Ref<RewardGoal>>& goals, const Reward& reward) {
    for (const auto& goal : goals) {
        // The reference is tested first because the goal behind it may be gone.
        if (goal && goal->CanAccept(reward)) return goal.Get();
    }
    return nullptr;
}

}  // namespace

VisualRewarder::~VisualRewarder() {
    // As InjectableView does for the own type: only the address bound at Start is compared.
    const auto binder = interfaceBoundIn_.lock();
    // The binder did not outlive this view, so there is nothing to unbind.
    if (!binder) return;
    const Inject::Binding* binding = (*binder)->GetBinding<IVisualRewarder>();
    // Another view may have bound itself since, and its binding must stay. The cast is needed
    // because the binding was made with the address of the IVisualRewarder part, which can differ
    // from the address of the whole object.
    if (binding != nullptr && binding->scope == Inject::Binding::Scope::Value &&
        binding->instance.get() == static_cast<IVisualRewarder*>(this)) {
        (*binder)->Unbind<IVisualRewarder>();
    }
}

void VisualRewarder::Start() {
    InjectableView::Start();
    if (Inject::InjectionBinder* binder = Inject::Context::Current()) {
        // Clears the binding of an earlier view, so that the latest one to start is the one found.
        binder->Unbind<IVisualRewarder>();
        binder->Bind<IVisualRewarder>().ToValue(static_cast<IVisualRewarder&>(*this));
        interfaceBoundIn_ = binder->lifetime();
    }
    CollectGoals();
}

void VisualRewarder::CollectGoals() {
    goals.clear();
    hiddenGoals.clear();
    for (RewardGoal* goal : Engine::Runtime::Current().FindObjectsOfType<RewardGoal>(true)) {
        (goal->IsHidden() ? hiddenGoals : goals).emplace_back(goal);
    }
    // Goals are initialised only after both lists are complete. This runs again for every flight,
    // but RewardGoal::Init returns early after its first call.
    for (auto* list : {&goals, &hiddenGoals}) {
        for (const auto& goal : *list) goal->Init();
    }
}

// Only the first accepting goal in the visible list is considered. If it is missing or inactive in
// the scene, a hidden goal takes its place; if none accepts either, the result is null and the
// reward completes without a flight.
RewardGoal* VisualRewarder::FindGoal(const Reward& reward) const {
    RewardGoal* goal = FirstAccepting(goals, reward);
    if (goal == nullptr || !goal->sceneObject().activeInHierarchy())
        goal = FirstAccepting(hiddenGoals, reward);
    return goal;
}

RewardVisualOptions VisualRewarder::PrepareVisualOptionsFor(const Reward& reward) {
    RewardVisualOptions options;
    options.AmountText = reward.RewardPrefix() + reward.Amount().ToString() + "$";
    const OptionsItem* item = nullptr;
    // Currency rewards are looked up by currency name and the others by reward type. A currency
    // reward without a currency gets no item and keeps the defaults below.
    if (const auto* currency = dynamic_cast<const CurrencyReward*>(&reward)) {
        if (currency->CurrencyType() != nullptr)
            item = FirstOfType(currencies, currency->CurrencyType()->Name());
    } else {
        item = FirstOfType(rewards, reward.Type());
    }
    // The reward's own icon and count must be set before Apply: an item may replace them, and
    // OptionsItem passes the current count on as the fallback for an unknown count type.
    options.Icon = reward.Icon();
    options.ParticlesCount = reward.Particles();
    if (item != nullptr) item->Apply(reward, options);
    return options;
}

// Maps screen pixels to an offset from the middle of the canvas. On a 1920 by 1080 screen with an
// area of the same size, (1440, 540) gives ((0.75 - 0.5) * 1920, 0) = (480, 0).
Engine::Vector2 VisualRewarder::CanvasPoint(Engine::Vector3 screenPoint) const {
    const Engine::Screen& screen = Engine::Runtime::Current().screen();
    // A screen without a size would mean dividing by zero, so the middle is used instead.
    if (screen.width <= 0 || screen.height <= 0) return Engine::Vector2(0.f);
    const auto* rect = GetComponent<Engine::RectTransform>();
    const Engine::Rect area = rect != nullptr ? rect->rect()
                                              : Engine::Rect{0.f, 0.f, static_cast<float>(screen.width),
                                                             static_cast<float>(screen.height)};
    return {(screenPoint.x / static_cast<float>(screen.width) - 0.5f) * area.width,
            (screenPoint.y / static_cast<float>(screen.height) - 0.5f) * area.height};
}

void VisualRewarder::GiveRewardWithParticles(std::shared_ptr<RewardOptions> options, Completed onCompleted) {
    if (!options || !options->Reward) throw std::invalid_argument("There is no reward to animate");
    const Reward& reward = *options->Reward;
    const RewardVisualOptions visual = PrepareVisualOptionsFor(reward);
    // Picks up goals that appeared or vanished since Start or the last flight.
    CollectGoals();
    RewardGoal* goal = FindGoal(reward);
    const Engine::Vector2 start = CanvasPoint(options->Particles.Position);
    if (!std::isfinite(start.x) || !std::isfinite(start.y))
        throw std::invalid_argument("The flight of a reward must start at a finite point of the screen");
    // Nothing to fly to, or nothing to fly: the reward must not wait for a landing that never comes.
    if (goal == nullptr || visual.ParticlesCount <= 0) {
        // The callback runs before this method returns, so the caller must have recorded the
        // flight already; Rewarder::GiveSingle adds it to its list before calling.
        onCompleted(options);
        return;
    }

    // The cap limits only the number of items drawn; the amount given does not depend on it.
    const std::int32_t count = std::min(visual.ParticlesCount, kMaxFlyingItems);
    const Engine::Resources& resources = Engine::Runtime::Current().resources();
    std::vector<Engine::Ref<FlyingRewardItem>> items;
    items.reserve(static_cast<std::size_t>(count));
    try {
        for (std::int32_t n = 0; n < count; ++n) {
            Engine::SceneObject* object = resources.Instantiate(flyingItemPrefab, &transform());
            if (object == nullptr)
                throw std::runtime_error("There is no flying reward item template at \"" + flyingItemPrefab +
                                         "\"");
            auto* item = object->GetComponent<FlyingRewardItem>();
            if (item == nullptr) {
                // This object is not in items yet, so the cleanup below would not reach it.
                Engine::Destroy(*object);
                throw std::runtime_error("The template \"" + flyingItemPrefab + "\" has no FlyingRewardItem");
            }
            items.emplace_back(item);
            object->transform().SetLocalPosition(Engine::Vector3(start, 0.f));
            if (!visual.Icon.empty()) {
                if (Engine::Image* image = item->icon.Get()) image->SetSprite(visual.Icon);
            }
            item->goal = goal;
            item->n = n;
            item->rewardOptions = options;
            item->onCompleted = onCompleted;
        }
        // Must come before the callback is added: it clears the goal's completion list and would
        // wipe the new entry. It also records the goal's current position.
        goal->OnAnimationStart();
        goal->OnAnimationCompleted.emplace_back(
            [onCompleted](std::shared_ptr<RewardOptions> landed) { onCompleted(std::move(landed)); });
        // Launched only when every item is set up, so a template that fails on the third item
        // leaves no earlier one in flight.
        for (const auto& item : items) item->Go();
    } catch (...) {
        // Nothing half-launched stays behind to report later: the caller decides what happens to
        // the reward.
        for (const auto& item : items) {
            if (!item) continue;
            item->rewardOptions.reset();
            Engine::Destroy(item->sceneObject());
        }
        // Rewarder::GiveSingle runs this method guarded, and on a failure it gives the reward at
        // once.
        throw;
    }
}

// Shows nothing. Rewarder::GiveRewards calls it after the rewards are given, so no reward depends
// on it.
void VisualRewarder::ShowRewardsPopup(Engine::Vector3, float, const std::vector<std::shared_ptr<Reward>>&) {}

void VisualRewarder::ShowParticlesExplosion(std::shared_ptr<Reward> reward, Engine::Vector3 position) {
    if (!reward) throw std::invalid_argument("There is no reward to show a burst for");
    const RewardVisualOptions visual = PrepareVisualOptionsFor(*reward);
    Engine::SceneObject* burst = Engine::Runtime::Current().resources().Instantiate(
        explosionPrefab, position, Engine::IdentityRotation(), nullptr);
    if (burst == nullptr)
        throw std::runtime_error("There is no burst template at \"" + explosionPrefab + "\"");
    if (auto* system = burst->GetComponent<Engine::ParticleSystem>()) {
        // Replaces the template's rate curve with its value at the normalized amount. With
        // MaxExplosionWhen at 200, an amount of 50 reads the curve at 0.25, and 200 or more reads
        // it at 1.
        system->emission.rateOverTime =
            Engine::MinMaxCurve(system->emission.rateOverTime.Evaluate(visual.NormalizedAmount));
    }
    if (auto* renderer = burst->GetComponent<Engine::ParticleSystemRenderer>())
        renderer->material = visual.ParticlesMaterial;
}

}  // namespace Brisendo::Rewards
