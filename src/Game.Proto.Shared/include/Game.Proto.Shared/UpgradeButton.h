#pragma once

#include <Brisendo.Currencies/IHasPrice.h>
#include <Brisendo.Wallet/AccountValueChanged.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Object.h>
#include <Game.Proto.Shared/AdUpgradersProvider.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IUpgradesCostProvider.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/PlayerUpgrade.h>
#include <Game.Proto.Shared/PlayerUpgrader.h>
#include <Inject/Subscription.h>
#include <Inject/View.h>

#include <memory>
#include <string>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace Engine

namespace Game::Proto::Shared {

// One upgrade on the start screen: its next level, its price (or "Free" when only a video can pay
// for it), whether it can be had now, and the purchase on a click. It is drawn again on every
// change of the wallet, on every level bought of its upgrade (which also plays the upgrade effect)
// and when the rewarded availability turns against what it shows.
//
// The upgrade effect appears at the scene's effect anchor (the first `UiFxAnchor` in the loaded
// scenes, found when the view is created; the button itself when there is none) and goes when it is
// over.
class UpgradeButton final : public Inject::View, public Brisendo::Currencies::IHasPrice {
public:
    // Set in the scene.
    PlayerUpgrade upgradeType = PlayerUpgrade::Jump;
    Engine::Ref<Engine::SceneObject> availabilityIndicator;  // shown when the upgrade can be had
    Engine::Ref<Engine::Text> upgradePrice;
    Engine::Ref<Engine::Text> upgradeLevel;
    Engine::Ref<Engine::Image> inactiveCover;  // shown when it can be had neither way
    Engine::Ref<Engine::Image> adAvailable;    // shown when a video pays for it
    std::string upgradeFx;                     // the effect's template; none plays nothing
    Engine::Ref<Engine::Button> button;        // the one on the view's object when unset

    // The scene's effect anchor, looked up when the view is created (and again when an effect
    // finds it gone).
    Engine::Ref<Engine::SceneObject> anchor;

    // The class name of the marker component that the effect anchor carries.
    static constexpr const char* kAnchorClassName = "UiFxAnchor";

    // Injected: IUpgradesCostProvider, PlayerStats, IWallet, PlayerUpgrader, AdUpgradersProvider,
    // StatsUpgraded, AccountValueChanged.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RefreshView();
    // Buys the next level (the purchase goes on in the background); no further checks.
    void OnClick();
    void PlayUpgradeEffect();

    // The coins the next level costs.
    Brisendo::Currencies::Money Price() const override;

    // How often the view has been drawn since it started.
    int RefreshCount() const { return refreshCount_; }

    // The first object in the loaded scenes that carries the effect anchor's marker, or null.
    static Engine::SceneObject* FindAnchor();

private:
    void OnAvailabilityChanged(bool available);
    static void ShowIf(Engine::SceneObject* object, bool shown);

    std::shared_ptr<IUpgradesCostProvider> upgradesCostProvider_;
    std::shared_ptr<PlayerStats> playerStats_;
    std::shared_ptr<Brisendo::Wallet::IWallet> wallet_;
    std::shared_ptr<PlayerUpgrader> upgrader_;
    std::shared_ptr<AdUpgradersProvider> adUpgradersProvider_;
    std::shared_ptr<StatsUpgraded> statsUpgraded_;
    std::shared_ptr<Brisendo::Wallet::AccountValueChanged> accountValueChanged_;
    Inject::Subscription onStatsUpgraded_, onAvailability_, onAccountChanged_;
    int refreshCount_ = 0;
};

}  // namespace Game::Proto::Shared
