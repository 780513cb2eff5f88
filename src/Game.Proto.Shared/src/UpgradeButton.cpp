/*
 * Keeps one upgrade button in step with the player's level, the wallet and the ad offer. Start
 * subscribes to three sources: finished upgrades, ad availability and account changes. Upgrades
 * and account changes lead to RefreshView, which redraws every part from current values, while ad
 * news is filtered first. A click only asks the upgrader to upgrade; the new level and the effect
 * are drawn when StatsUpgraded reports this button's type. Injection has to come before Start,
 * which uses the injected services without checking them.
 */
#include <Brisendo.Currencies/Coins.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/UpgradeButton.h>
#include <Inject/InjectionBinder.h>
#include <Inject/TypeName.h>
#include <Tween/Tween.h>

#include <limits>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Game::Proto::Shared {

using Brisendo::Currencies::Money;

namespace {

// How long an effect lasts.
constexpr double kLifeWithoutParticles = 2.0;
constexpr float kEmittingPastDuration = 0.5f;
constexpr double kLifeAfterEmitting = 2.0;

// The anchor's class lives in a library above this one, so it is known by its name. The raw name of
// a class holds its own name (for the Itanium ABI, length-prefixed), so most components are passed
// over without spelling out their full names.
bool CarriesAnchor(const Engine::SceneObject& object) {
    // Built once, on the first call: a class name "Foo" gives "3Foo".
    static const std::string rawPart =
        std::to_string(std::string_view(UpgradeButton::kAnchorClassName).size()) +
        UpgradeButton::kAnchorClassName;
    for (const auto& component : object.components()) {
        const std::type_info& type = typeid(*component);
        if (std::string_view(type.name()).find(rawPart) == std::string_view::npos) continue;
        // The raw match is only a first sieve, since the same text can also name a namespace or a
        // template argument in a longer name. The short name decides.
        if (Inject::ShortTypeName(std::type_index(type)) == UpgradeButton::kAnchorClassName) return true;
    }
    return false;
}

// Searches depth first, the object itself before its children. An inactive or hidden object ends
// the search of its whole branch, so an anchor below it is not found.
Engine::SceneObject* FindAnchorBelow(Engine::SceneObject& object) {
    if (!object.activeSelf() || object.hidden()) return nullptr;
    if (CarriesAnchor(object)) return &object;
    for (const auto& child : object.children()) {
        if (auto* found = FindAnchorBelow(*child)) return found;
    }
    return nullptr;
}

}  // namespace

void UpgradeButton::InjectFrom(Inject::InjectionBinder& binder) {
    upgradesCostProvider_ = binder.GetInstance<IUpgradesCostProvider>();
    playerStats_ = binder.GetInstance<PlayerStats>();
    wallet_ = binder.GetInstance<Brisendo::Wallet::IWallet>();
    upgrader_ = binder.GetInstance<PlayerUpgrader>();
    adUpgradersProvider_ = binder.GetInstance<AdUpgradersProvider>();
    statsUpgraded_ = binder.GetInstance<StatsUpgraded>();
    accountValueChanged_ = binder.GetInstance<Brisendo::Wallet::AccountValueChanged>();
}

Engine::SceneObject* UpgradeButton::FindAnchor() {
    for (Engine::Scene* scene : Engine::Runtime::Current().scenes().SearchOrder()) {
        for (Engine::SceneObject* root : scene->GetRootObjects()) {
            if (auto* found = FindAnchorBelow(*root)) return found;
        }
    }
    return nullptr;
}

void UpgradeButton::Awake() {
    View::Awake();
    // An anchor that is already set is kept. When none is found here, PlayUpgradeEffect searches
    // again.
    if (!anchor) anchor = FindAnchor();
}

void UpgradeButton::Start() {
    onStatsUpgraded_ =
        statsUpgraded_->Subscribe([this](PlayerUpgrade upgrade, std::int32_t, Brisendo::Currencies::Amount) {
            // The signal reports upgrades of every type, and each button answers only to its own.
            if (upgrade != upgradeType) return;
            RefreshView();
            PlayUpgradeEffect();
        });
    onAvailability_ = adUpgradersProvider_->AddAvailabilityChanged(
        [this](bool available) { OnAvailabilityChanged(available); });
    onAccountChanged_ = accountValueChanged_->Subscribe(
        [this](const Brisendo::Wallet::AccountChangedArgs&) { RefreshView(); });
    if (!button) button = sceneObject().GetComponent<Engine::Button>();
    if (button) {
        // The listener is not removed in OnDestroy, so it holds a Ref and checks it instead of
        // relying on a bare pointer to this view.
        Engine::Ref<UpgradeButton> self(this);
        button->onClick.AddListener([self] {
            if (self) Engine::Guarded(self->sceneObject().name(), "OnClick", [&] { self->OnClick(); });
        });
    }
    RefreshView();
}

void UpgradeButton::OnDestroy() {
    if (availabilityIndicator) Tween::Kill(*availabilityIndicator);
    // A view whose injection failed never got the provider.
    if (adUpgradersProvider_) adUpgradersProvider_->RemoveAvailabilityChanged(onAvailability_);
    // The handlers capture this view, so the subscriptions must end with it.
    onStatsUpgraded_.Reset();
    onAccountChanged_.Reset();
}

Money UpgradeButton::Price() const {
    const auto& coins = Brisendo::Currencies::Coins::Instance();
    // The top level has no next one to pay for.
    if (!upgrader_->HasNextLevel(upgradeType)) return Money(coins, std::numeric_limits<double>::infinity());
    // The stored level counts from 0 and the price is asked for the level to be bought: at stored
    // level 0 the label reads "LVL 1" and the price is that of tier 1.
    const int level = playerStats_->GetLevelByIndex(static_cast<int>(upgradeType));
    return Money(coins, upgradesCostProvider_->GetUpgradePrice(upgradeType, level + 1));
}

// Accepts null, so a scene may leave out parts of the button, and calls SetActive only when the
// state really changes.
void UpgradeButton::ShowIf(Engine::SceneObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

void UpgradeButton::RefreshView() {
    ++refreshCount_;
    const int level = playerStats_->GetLevelByIndex(static_cast<int>(upgradeType));
    const Money price = Price();
    if (upgradeLevel) upgradeLevel->SetText("LVL " + std::to_string(static_cast<long long>(level) + 1));
    const bool affordable = wallet_->CanSpend(price);
    // The top level is ruled out first, so a button with nothing left to buy never offers an ad.
    const bool adFree =
        upgrader_->HasNextLevel(upgradeType) && adUpgradersProvider_->CanUpgradeForAd(upgradeType);
    // Money goes before ads. An affordable upgrade shows just the indicator, one that only an ad
    // can pay for shows the indicator, the ad sign and "Free", and one that neither can pay for
    // shows the cover.
    ShowIf(availabilityIndicator.Get(), affordable || adFree);
    ShowIf(adAvailable ? &adAvailable->sceneObject() : nullptr, adFree && !affordable);
    ShowIf(inactiveCover ? &inactiveCover->sceneObject() : nullptr, !affordable && !adFree);
    if (upgradePrice) upgradePrice->SetText(adFree && !affordable ? "Free" : price.Amount().ToString());
}

// Only a change that the button does not show yet needs drawing: the advertiser repeats its news.
void UpgradeButton::OnAvailabilityChanged(bool available) {
    const bool coverShown = inactiveCover && inactiveCover->sceneObject().activeSelf();
    const bool adShown = adAvailable && adAvailable->sceneObject().activeSelf();
    // News matters in two cases: an ad arrives while the cover is on, or the ad goes while its
    // sign is shown. An affordable button shows neither, so it is not redrawn.
    if ((available && coverShown) || (!available && adShown)) RefreshView();
}

void UpgradeButton::OnClick() { upgrader_->Upgrade(upgradeType); }

void UpgradeButton::PlayUpgradeEffect() {
    if (upgradeFx.empty()) return;
    if (!anchor) anchor = FindAnchor();
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Without an anchor the effect is placed under the button itself.
    Engine::Transform& parent = anchor ? anchor->transform() : transform();
    Engine::SceneObject* fx = runtime.resources().Instantiate(upgradeFx, &parent);
    if (fx == nullptr) {
        Engine::Log::Warning("UpgradeButton: there is no upgrade effect \"" + upgradeFx + "\"");
        return;
    }
    Engine::ParticleSystem* particles = fx->GetComponent<Engine::ParticleSystem>();
    // The button's own system is the effect's when the instance has none: it plays here, and stays
    // with the button when the instance goes.
    if (particles == nullptr) {
        particles = sceneObject().GetComponentInChildren<Engine::ParticleSystem>();
        if (particles != nullptr) particles->Play(true);
    }
    if (particles == nullptr) {
        runtime.Destroy(*fx, kLifeWithoutParticles, Engine::DelayIn::RealTime);
        return;
    }
    // A system with a duration of 1 is told to stop after 1.5 seconds, and the instance is
    // destroyed after 3.5, which leaves 2 seconds for the last particles to fade.
    const float emitting = particles->main.duration + kEmittingPastDuration;
    // The system may be gone before the delayed call runs, so the call checks a Ref.
    Engine::Ref<Engine::ParticleSystem> system(particles);
    Tween::DelayedCall(emitting, [system] {
        if (system) system->Stop(true);
    }).SetTarget(particles->sceneObject());
    runtime.Destroy(*fx, static_cast<double>(emitting) + kLifeAfterEmitting, Engine::DelayIn::RealTime);
}

}  // namespace Game::Proto::Shared
