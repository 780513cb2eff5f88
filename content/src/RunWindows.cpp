/*
 * Builds the windows of a run in code: the start window and a black fader are made straight away,
 * while the background, in-game, results and pop-up windows are registered as templates under
 * resource paths. BuildRunWindows leads the work: it registers the templates, finds or makes the
 * root canvas, fits a safe area into it and hangs the parents for windows and pop-ups there, which
 * the UiRoot component is then pointed at. The window builders share small layout helpers that
 * take design pixels and multiply them by WindowScale. They hand the texts and buttons they create
 * to the window components through plain pointers, so those objects must live as long as the
 * window does.
 */
#include "RunWindows.h"

#include <Brisendo.Ui/InfoPopUp.h>
#include <Brisendo.Ui/UiBackground.h>
#include <Brisendo.Ui/UiRoot.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/CollectButton.h>
#include <Game.Proto.Shared/InGameWindow.h>
#include <Game.Proto.Shared/LevelFader.h>
#include <Game.Proto.Shared/ResultsWindow.h>
#include <Game.Proto.Shared/StartGameWindow.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CoinCounter.h"
#include "SceneParts.h"
#include "UpgradeButtonsContent.h"
#include "WindowLayout.h"

namespace Content {
namespace {

using namespace Game::Proto::Shared;

// Must equal the name the gameplay scene gives its window canvas: FindOrAddRootCanvas searches by
// it, and a mismatch would leave the scene with two canvases.
const std::string kRootName = "UiRoot (Local)";
// Used three times: as the template's path, as the sign that the templates are already registered,
// and as the path UiRoot gets for its background.
const std::string kBackgroundPath = "UI/Background";

// Windows over the HUD, the fader over the windows; the flying rewards stay on top of both.
constexpr int kWindowsSortingOrder = 10;
constexpr int kFaderSortingOrder = 400;

const Engine::Color kPanel{0.11f, 0.13f, 0.2f, 0.94f};
// Black at 0.55 opacity, so 45 percent of the scene's brightness still shows through behind a
// window.
const Engine::Color kDim{0.f, 0.f, 0.f, 0.55f};
const Engine::Color kGold{1.f, 0.8f, 0.25f, 1.f};
const Engine::Color kGreen{0.25f, 0.72f, 0.33f, 1.f};
const Engine::Color kViolet{0.55f, 0.3f, 0.85f, 1.f};
const Engine::Color kPale{0.75f, 0.78f, 0.86f, 1.f};
const Engine::Color kPlate{0.08f, 0.1f, 0.16f, 0.72f};

// Canvases are in screen pixels: sizes and fonts are design pixels times the windows' scale.
float Scale() { return WindowScale(); }
Engine::Vector2 Scaled(Engine::Vector2 size) { return {size.x * Scale(), size.y * Scale()}; }
// Rounds to the nearest whole size and stops at 1, so a tiny scale cannot give a font of size
// zero. At a scale of 0.4 a size of 56 becomes 22.4 and then 22.
int ScaledFont(int size) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * Scale()))); }

// Pins an object to one point of its parent, given as a fraction of the parent's size. Both
// anchors are that same point, so the size delta is the object's full size and does not follow the
// parent. Size and offset are design pixels and get scaled here; passing already scaled values
// would scale them twice.
Engine::RectTransform& Place(Engine::SceneObject& object, Engine::Vector2 anchor, Engine::Vector2 size,
                             Engine::Vector2 offset = {0.f, 0.f}) {
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(Scaled(size));
    rect.SetAnchoredPosition(Scaled(offset));
    return rect;
}

// With the anchors on opposite corners the size delta is a difference from the parent's size, so
// zero makes the object exactly as large as its parent and lets it follow when the parent changes.
void Stretch(Engine::SceneObject& object) {
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect.SetSizeDelta({0.f, 0.f});
    rect.SetAnchoredPosition({0.f, 0.f});
}

Engine::Text& Label(Engine::SceneObject& parent, const std::string& name, const std::string& text,
                    Engine::Vector2 anchor, Engine::Vector2 size, int fontSize, Engine::Color color = Engine::Colors::white,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    Engine::SceneObject& object = parent.CreateChild(name);
    Place(object, anchor, size);
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(ScaledFont(fontSize));
    label.SetAlignment(alignment);
    label.SetColor(color);
    // The words let taps through to the button they lie on; the start window relies on this, since
    // its labels cover parts of the screen-wide button.
    label.SetRaycastTarget(false);
    return label;
}

Engine::Button& ButtonWithCaption(Engine::SceneObject& parent, const std::string& name, const std::string& caption,
                                  Engine::Vector2 anchor, Engine::Vector2 size, Engine::Color color, int fontSize) {
    Engine::SceneObject& object = parent.CreateChild(name);
    Place(object, anchor, size);
    object.AddComponent<Engine::Image>().SetColor(color);
    auto& button = object.AddComponent<Engine::Button>();
    Label(object, "Caption", caption, {0.5f, 0.5f}, size, fontSize);
    return button;
}

// One line of the results: a caption on the left, its value on the right.
Engine::Text& ResultRow(Engine::SceneObject& panel, const std::string& name, const std::string& caption,
                        float height, Engine::Color valueColor) {
    // The height is a fraction of the panel's. Across the row's 760 pixels the caption box is
    // centred at 228 and spans 18 to 438, and the value box is centred at 570 and spans 390 to
    // 750; aligning the texts to the outer edges keeps them apart.
    Engine::SceneObject& row = panel.CreateChild(name);
    Place(row, {0.5f, height}, {760.f, 110.f});
    Label(row, "Caption", caption, {0.3f, 0.5f}, {420.f, 110.f}, 56, kPale, Engine::TextAnchor::MiddleLeft);
    return Label(row, "Value", "0", {0.75f, 0.5f}, {360.f, 110.f}, 64, valueColor, Engine::TextAnchor::MiddleRight);
}

void BuildBackground(Engine::SceneObject& root) {
    Stretch(root);
    root.AddComponent<Engine::Image>().SetColor(kDim);
    root.AddComponent<Engine::Button>();
    root.AddComponent<Brisendo::Ui::UiBackground>();
}

// Nothing of its own: the HUD shows the run; the window marks that a run is on.
void BuildInGameWindow(Engine::SceneObject& root) {
    Stretch(root);
    root.AddComponent<InGameWindow>();
}

void BuildResultsWindow(Engine::SceneObject& root) {
    Stretch(root);
    auto& window = root.AddComponent<ResultsWindow>();

    Engine::SceneObject& panel = root.CreateChild("Panel");
    Place(panel, {0.5f, 0.5f}, {900.f, 1200.f}, {0.f, 40.f});
    panel.AddComponent<Engine::Image>().SetColor(kPanel);

    Label(panel, "Title", "RUN COMPLETE", {0.5f, 0.92f}, {800.f, 120.f}, 80, kGold);
    Engine::Text& best = Label(panel, "New Best", "NEW BEST FLOOR!", {0.5f, 0.82f}, {800.f, 90.f}, 58, kGreen);
    // Starts hidden, as does the triple button below; the window component gets the pointers
    // through which they can be shown.
    best.sceneObject().SetActive(false);
    window.newBestFloorIndicator = &best.sceneObject();

    // The three rows stand 0.09 of the panel's 1200 pixels apart, that is 108, close to their own
    // height of 110. A further row would need the total's caption and value moved down.
    window.floorsDestroyed = &ResultRow(panel, "Floors", "Floors", 0.7f, Engine::Colors::white);
    window.damageDealt = &ResultRow(panel, "Coins", "Coins", 0.61f, kGold);
    window.multiplier = &ResultRow(panel, "Multiplier", "Multiplier", 0.52f, kPale);
    Label(panel, "Total Caption", "TOTAL", {0.5f, 0.42f}, {800.f, 80.f}, 52, kPale);
    window.totalEarnings = &Label(panel, "Total", "0", {0.5f, 0.34f}, {800.f, 140.f}, 110, kGold);

    Engine::Button& triple = ButtonWithCaption(panel, "Triple", "x3  WATCH VIDEO", {0.5f, 0.2f}, {700.f, 150.f},
                                               kViolet, 60);
    triple.sceneObject().SetActive(false);
    window.tripleEarningsButton = &triple;

    Engine::Button& collect = ButtonWithCaption(panel, "Collect", "COLLECT", {0.5f, 0.07f}, {520.f, 130.f}, kGreen, 60);
    collect.sceneObject().AddComponent<Engine::CanvasGroup>();
    collect.sceneObject().AddComponent<CollectButton>();
    window.collectButton = &collect;
}

void BuildInfoPopUp(Engine::SceneObject& root) {
    Place(root, {0.5f, 0.7f}, {900.f, 200.f});
    root.AddComponent<Engine::Image>().SetColor(kPanel);
    auto& popUp = root.AddComponent<Brisendo::Ui::InfoPopUp>();
    popUp.text = &Label(root, "Text", "", {0.5f, 0.5f}, {860.f, 180.f}, 52);
}

void RegisterWindowTemplates(Engine::Resources& resources) {
    // The resources belong to the runtime and outlast a scene, so this runs again when the scene
    // is rebuilt. The four templates are registered together, so finding the first stands for all
    // of them.
    if (resources.HasTemplate(kBackgroundPath)) return;
    resources.RegisterTemplate(kBackgroundPath, BuildBackground);
    resources.RegisterTemplate("UI/InGameWindow", BuildInGameWindow);
    resources.RegisterTemplate("UI/ResultsWindow", BuildResultsWindow, {.popup = false, .showBackground = true});
    resources.RegisterTemplate("UI/InfoPopUp", BuildInfoPopUp, {.popup = true, .showBackground = false});
}

Engine::SceneObject& FindOrAddRootCanvas(Engine::Scene& scene) {
    const auto roots = scene.GetRootObjects();
    const auto found =
        std::find_if(roots.begin(), roots.end(), [](Engine::SceneObject* o) { return o->name() == kRootName; });
    Engine::SceneObject& canvas = found != roots.end() ? **found : AddScreenCanvas(scene, kRootName, 0);
    Engine::Canvas* component = canvas.GetComponent<Engine::Canvas>();
    if (component == nullptr) component = &canvas.AddComponent<Engine::Canvas>();
    // A canvas that was found is raised too: the gameplay scene creates it with order 0.
    component->SetSortingOrder(kWindowsSortingOrder);
    return canvas;
}

// Windows keep clear of the notch and the rounded corners the screen reports.
Engine::SceneObject& AddSafeArea(Engine::SceneObject& canvas) {
    const Engine::Screen& screen = Engine::Runtime::Current().screen();
    Engine::SceneObject& area = canvas.CreateChild("Safe Area");
    auto& rect = Engine::RectTransform::Of(area);
    // At least 1, so that a screen reporting no size does not cause a division by zero.
    const float width = std::max(1.f, static_cast<float>(screen.width));
    const float height = std::max(1.f, static_cast<float>(screen.height));
    const Engine::Rect& safe = screen.safeArea;
    // The safe rectangle becomes fractions of the screen: on a screen 2000 high, a safe area from
    // 100 to 1900 gives anchors of 0.05 and 0.95. Clamping keeps the area inside the canvas if the
    // reported rectangle reaches past the screen.
    rect.SetAnchors({std::clamp(safe.x / width, 0.f, 1.f), std::clamp(safe.y / height, 0.f, 1.f)},
                    {std::clamp(safe.xMax() / width, 0.f, 1.f), std::clamp(safe.yMax() / height, 0.f, 1.f)});
    rect.SetSizeDelta({0.f, 0.f});
    rect.SetAnchoredPosition({0.f, 0.f});
    return area;
}

void BuildStartWindow(Engine::SceneObject& windows) {
    Engine::SceneObject& object = windows.CreateChild("StartGameWindow");
    Stretch(object);
    // The whole screen is the start button: a tap anywhere starts the run.
    object.AddComponent<Engine::Image>().SetColor(Engine::Colors::clear);
    auto& start = object.AddComponent<Engine::Button>();
    auto& window = object.AddComponent<StartGameWindow>();
    window.startButton = &start;

    Engine::SceneObject& top = object.CreateChild("Top Bar");
    auto& bar = Engine::RectTransform::Of(top);
    // Anchored along the whole top edge, so a width delta of 0 means full width; the pivot on the
    // top edge makes the bar hang down from it.
    bar.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    bar.SetPivot({0.5f, 1.f});
    bar.SetSizeDelta(Scaled({0.f, 170.f}));
    bar.SetAnchoredPosition({0.f, 0.f});
    // On a plate as the coin counter across the bar is: the pale caption does not read on the sky.
    Engine::SceneObject& plate = top.CreateChild("Best Plate");
    // With its pivot on the top edge, the plate starts 30 below the bar's top and, being 140 high,
    // ends at the bar's bottom edge, 170 down. It is created before the labels so that they are
    // drawn over it.
    Place(plate, {0.2f, 1.f}, {330.f, 140.f}, {0.f, -30.f}).SetPivot({0.5f, 1.f});
    auto& plateImage = plate.AddComponent<Engine::Image>();
    plateImage.SetColor(kPlate);
    plateImage.SetRaycastTarget(false);
    Label(top, "Best Caption", "BEST FLOOR", {0.2f, 0.7f}, {360.f, 60.f}, 40, kPale);
    window.bestScore = &Label(top, "Best Floor", "0", {0.2f, 0.3f}, {360.f, 90.f}, 72, Engine::Colors::white);

    // The prompt stands at three tenths of the screen's height, or higher where the upgrade cards
    // along the bottom would reach it.
    const float cardsTop = BuildUpgradeButtons(object);
    Engine::Text& prompt = Label(object, "Tap To Start", "TAP TO START", {0.5f, 0.f}, {900.f, 140.f}, 84, kGold);
    const float screenHeight = static_cast<float>(Engine::Runtime::Current().screen().height);
    // The position counts from the window's bottom, which lies above the banner, so the banner's
    // height comes off; 70 is half the prompt's height, as the pivot is on its lower edge. With a
    // screen 2000 high, a banner of 100, scale 1 and no inset at the bottom, this is 600 - 100 -
    // 70 = 430, which puts the prompt's centre at 600 on the screen.
    const float atShare = 0.3f * screenHeight - BottomBannerHeight() - 70.f * Scale();
    auto& promptRect = prompt.rectTransform();
    promptRect.SetPivot({0.5f, 0.f});
    // If the cards end at 450, the prompt goes to 462 instead of 430, keeping a gap of 12 design
    // pixels.
    promptRect.SetAnchoredPosition({0.f, std::max(atShare, cardsTop + 12.f * Scale())});
}

// The fader has a root canvas of its own, outside the safe area, so that its black also covers the
// margins around the notch and the banner's strip.
void BuildLevelFader(Engine::Scene& scene) {
    Engine::SceneObject& canvas = AddScreenCanvas(scene, "Level Fader (Canvas)", kFaderSortingOrder);
    Engine::SceneObject& cover = AddStretchedChild(canvas, "LevelFader");
    cover.AddComponent<Engine::Image>().SetColor(Engine::Colors::black);
    cover.AddComponent<Engine::CanvasGroup>();
    auto& fader = cover.AddComponent<LevelFader>();
    fader.fadeInTime = 0.35f;
    fader.fadeOutTime = 0.45f;
    fader.fadeInCurve = Tween::Ease::InQuad;
    fader.fadeOutCurve = Tween::Ease::OutQuad;
}

}  // namespace

void BuildRunWindows(Engine::Scene& scene) {
    RegisterWindowTemplates(Engine::Runtime::Current().resources());
    Engine::SceneObject& canvas = FindOrAddRootCanvas(scene);
    Engine::SceneObject& area = AddSafeArea(canvas);
    // The windows leave the banner's strip along the bottom of the screen to the banner.
    Engine::SceneObject& windows = AddStretchedChild(area, "Windows");
    auto& windowsRect = Engine::RectTransform::Of(windows);
    // Shortening a stretched rectangle takes half from each end, so it is also raised by half the
    // banner's height. With a banner of 100 the window loses 50 above and below, then moves up 50:
    // the top stays in place and the bottom rises by 100.
    windowsRect.SetSizeDelta({0.f, -BottomBannerHeight()});
    windowsRect.SetAnchoredPosition({0.f, BottomBannerHeight() / 2.f});
    Engine::SceneObject& popUps = AddStretchedChild(area, "PopUps");
    auto& root = canvas.AddComponent<Brisendo::Ui::UiRoot>();
    root.type = Brisendo::Ui::UiRootType::Local;
    root.windowsParent = &windows;
    root.popUpsParent = &popUps;
    root.back = kBackgroundPath;
    BuildStartWindow(windows);
    AddCoinCounter(area);
    BuildLevelFader(scene);
}

}  // namespace Content
