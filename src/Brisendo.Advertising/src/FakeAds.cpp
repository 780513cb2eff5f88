/*
 * Imitates ads with windows and a banner panel in the game's own UI. FakeAdProvider marks itself
 * ready after a delay, and ShowAd opens a FakeAdWindow and hands it the completion source of the
 * returned task. The window counts down in real time and completes that task as Watched or Closed.
 * FakeAdInstaller binds the provider only where none is bound.
 */
#include <Brisendo.Advertising/FakeAds.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Tween/Tween.h>

#include <cmath>
#include <string>

namespace Brisendo::Advertising {

namespace {
double RealNow() { return Engine::Runtime::Current().time().realtimeSinceStartup; }
}  // namespace

// ---- FakeAdWindow

void FakeAdWindow::Start() {
    if (placement) placement->SetText(Placement);
    if (enableWhenRewarded) enableWhenRewarded->SetActive(IsRewarded);
    // Interstitials wait one second whatever waitTime was set to; rewarded ads keep the set value.
    if (!IsRewarded) waitTime = 1.f;
    // The engine's real-time clock rather than the wall clock keeps a headless run reproducible.
    endTime_ = RealNow() + waitTime;
    StartCoroutine(Countdown(Engine::Ref<FakeAdWindow>(this)));
}

// Returns true while time remains. With 2.6 seconds left it shows "3 seconds", with 0.4 left "0
// seconds". Passes are a second apart, so "Close" can appear up to about a second after TryClose
// begins to work.
bool FakeAdWindow::CountdownPass() {
    const double remaining = endTime_ - RealNow();
    if (remaining > 0.0) {
        if (timer)
            timer->SetText(std::to_string(static_cast<long long>(std::nearbyint(remaining))) + " seconds");
        return true;
    }
    if (timer) timer->SetText("Close");
    return false;
}

// The reference is tested before each pass, so the countdown stops once the window is gone.
Engine::Routine FakeAdWindow::Countdown(Engine::Ref<FakeAdWindow> window) {
    while (window && window->CountdownPass()) co_await Engine::WaitForSeconds(1.f);
}

// Does nothing until the wait is over, so Watched cannot be earned early; Cancel has no such check
// and gives Closed.
void FakeAdWindow::TryClose() {
    if (RealNow() < endTime_) return;
    Tcs.TrySetResult(AdWatchResult::Watched);
    Close();
}

void FakeAdWindow::Cancel() {
    Tcs.TrySetResult(AdWatchResult::Closed);
    Close();
}

// ---- FakeBannerPanel

void FakeBannerPanel::Awake() {
    image = GetComponent<Engine::Image>();
    Resize();
    if (image) sceneObject().DestroyComponent(*image);
    image = nullptr;
    HideBanner();
}

void FakeBannerPanel::Update() { Resize(); }

// Scales 320 by 50 with the screen density, then converts pixels to canvas units. At 326 dpi the
// factor is 2, giving 640 by 100 pixels; on a 1000 pixel wide screen with a 500 unit canvas that
// is 320 by 50 units.
void FakeBannerPanel::Resize() {
    auto& rect = Engine::RectTransform::Of(sceneObject());
    auto* canvas = sceneObject().GetComponentInParent<Engine::Canvas>();
    const auto& screen = Engine::Runtime::Current().screen();
    const float canvasWidth = canvas ? canvas->rootCanvas().rectTransform().rect().width : 0.f;
    // Without a canvas the width is 0, which would be divided by below; the negated test also
    // rejects NaN.
    if (!(canvasWidth > 0.f) || screen.width <= 0) return;
    const float pixelsPerUnit = static_cast<float>(screen.width) / canvasWidth;
    const Engine::Vector2 size = Engine::Vector2(320.f, 50.f) * (screen.dpi / 163.f) / pixelsPerUnit;
    if (std::isfinite(size.x) && std::isfinite(size.y)) rect.SetSizeDelta(size);
}

void FakeBannerPanel::ShowBanner() {
    if (image) image->SetEnabled(true);
}

void FakeBannerPanel::HideBanner() {
    if (image) image->SetEnabled(false);
}

// ---- FakeAdProvider

void FakeAdProvider::InjectFrom(Inject::InjectionBinder& binder) {
    UiBuilder = binder.GetInstance<Ui::UiBuilder>();
}

void FakeAdProvider::Start() {
    std::weak_ptr<FakeAdProvider> weak = weak_from_this();
    Tween::DelayedCall(
        initDelay,
        [weak] {
            if (auto self = weak.lock()) self->isReady = true;
        },
        /*ignoreTimeScale=*/true);
}

AsyncTools::Task<AdWatchResult> FakeAdProvider::ShowAd(Placement placement, bool isRewarded) {
    AsyncTools::TaskCompletionSource<AdWatchResult> tcs;
    auto* window = UiBuilder->CreateWindow<FakeAdWindow>(Ui::UiRootType::Local);
    // Start reads these fields, so they must be set before it runs.
    window->Placement = placement.value_or("");
    window->Tcs = tcs;
    window->IsRewarded = isRewarded;
    return tcs.GetTask();
}

void FakeAdProvider::ShowBanner() {
    if (auto* panel = Engine::Runtime::Current().FindObjectOfType<FakeBannerPanel>(true)) panel->ShowBanner();
}

void FakeAdProvider::HideBanner() {
    if (auto* panel = Engine::Runtime::Current().FindObjectOfType<FakeBannerPanel>(true)) panel->HideBanner();
}

// ---- FakeAdInstaller

void FakeAdInstaller::ExecuteAfterBind() {
    auto& binder = *InjectionBinder;
    // Leaves an existing provider in place, so this must run after any installer that binds a real
    // one.
    if (binder.GetBinding<IAdProvider>() != nullptr) return;
    binder.Bind<IAdProvider>().To<FakeAdProvider>().ToSingleton();
}

}  // namespace Brisendo::Advertising
