/*
 * Builds the debug button of a scene and registers the templates of the panel that belongs to it.
 * BuildDebugTools is the entry: it makes sure the templates exist, then puts the button on a
 * canvas of its own. The templates refer to each other by path: the panel names the header and the
 * options section, and the options section names the view of one option. Each builder fills in the
 * root object it is given, using the small layout helpers at the top, and hands the widgets it
 * made to the component that drives them. Sizes are design pixels, turned into screen pixels while
 * building.
 */
#include "DebugTools.h"

#include <Brisendo.DebugPanel/DebugButton.h>
#include <Brisendo.DebugPanel/DebugComponentHeader.h>
#include <Brisendo.DebugPanel/DebugPanel.h>
#include <Brisendo.DebugPanel/OptionView.h>
#include <Brisendo.DebugPanel/OptionsPanel.h>
#include <Brisendo.Saves/ResetSavesDebugButton.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Slider.h>
#include <Engine/Ui/Text.h>
#include <Engine/Ui/Toggle.h>
#include <Game.Proto.One/PerfectDebug.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "SceneParts.h"

namespace Content {
namespace {

using Brisendo::DebugPanel::DebugPanel;

// Each path is used twice, where the template is registered and where another builder asks for it,
// so both places must share these constants.
const std::string kHeaderTemplate = "UI/DebugPanel/Header";
const std::string kOptionsTemplate = "UI/DebugPanel/Options";
const std::string kOptionViewTemplate = "UI/DebugPanel/OptionView";

// Over the windows (10), under the level fader (400), so a scene change still covers it.
constexpr int kDebugSortingOrder = 300;

const Engine::Color kDim{0.f, 0.f, 0.f, 0.6f};
const Engine::Color kWindow{0.08f, 0.09f, 0.13f, 0.97f};
// White at 6 percent opacity lightens the window behind a row instead of hiding it.
const Engine::Color kRow{1.f, 1.f, 1.f, 0.06f};
const Engine::Color kGold{1.f, 0.8f, 0.25f, 1.f};
const Engine::Color kPale{0.78f, 0.8f, 0.88f, 1.f};
const Engine::Color kRed{0.78f, 0.22f, 0.2f, 1.f};
const Engine::Color kGrey{0.3f, 0.33f, 0.4f, 1.f};
const Engine::Color kBlue{0.3f, 0.55f, 0.95f, 1.f};
const Engine::Color kButton{0.2f, 0.22f, 0.3f, 0.85f};

// Drawn for a portrait screen 540 pixels wide; canvases are in screen pixels.
constexpr float kDesignWidth = 540.f;

// Only the width counts: 1080 pixels give 2. Below 135 the factor stays at 0.25 and above 4320 at
// 8.
float Scale() {
    const float width = static_cast<float>(Engine::Runtime::Current().screen().width);
    return std::clamp(width / kDesignWidth, 0.25f, 8.f);
}
float Scaled(float length) { return length * Scale(); }
// Rounds to whole font sizes: 15 on a screen 720 wide is 20. The lower bound of 1 keeps a small
// size from rounding to zero.
int ScaledFont(int size) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * Scale())));
}

// Anchored at one point of the parent, `size` big, its pivot `offset` away from that point.
Engine::RectTransform& Place(Engine::SceneObject& object, Engine::Vector2 anchor, Engine::Vector2 pivot,
                             Engine::Vector2 size, Engine::Vector2 offset = {0.f, 0.f}) {
    auto& rect = Engine::RectTransform::Of(object);
    // Both anchors are the same point, so the size delta is the whole size and does not follow the
    // parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta({Scaled(size.x), Scaled(size.y)});
    rect.SetAnchoredPosition({Scaled(offset.x), Scaled(offset.y)});
    return rect;
}

// Between the anchors on both axes, inset by `left`, `bottom`, `right`, `top`.
Engine::RectTransform& Span(Engine::SceneObject& object, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                            float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f) {
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    // An inset may be negative when both anchors lie on one edge, and this is how strips of fixed
    // height are made. Anchored to the top with bottom -28 and top 2, a strip runs from 2 to 28
    // below the edge and is 26 tall.
    rect.SetOffsetMin({Scaled(left), Scaled(bottom)});
    rect.SetOffsetMax({-Scaled(right), -Scaled(top)});
    return rect;
}

// A row across the whole width of its section, `height` tall (the panel stacks rows by height).
Engine::RectTransform& Row(Engine::SceneObject& root, float height) {
    auto& rect = Engine::RectTransform::Of(root);
    rect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    // With the pivot on the top edge the row keeps its top and grows downwards when its height
    // changes. The zero width delta keeps it as wide as its parent.
    rect.SetPivot({0.5f, 1.f});
    rect.SetSizeDelta({0.f, Scaled(height)});
    rect.SetAnchoredPosition({0.f, 0.f});
    return rect;
}

Engine::Text& Label(Engine::SceneObject& object, const std::string& text, int fontSize, Engine::Color color,
                    Engine::TextAnchor alignment) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(ScaledFont(fontSize));
    label.SetColor(color);
    label.SetAlignment(alignment);
    // Text takes no raycasts, so a tap on a caption goes to the coloured image behind it.
    label.SetRaycastTarget(false);
    return label;
}

// The raycast setting is left as the image has it. Callers that draw a mere decoration over a
// control switch it off through the returned reference.
Engine::Image& Fill(Engine::SceneObject& object, Engine::Color color) {
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    return image;
}

// A coloured button with its caption across it.
Engine::SceneObject& CaptionedButton(Engine::SceneObject& parent, const std::string& name,
                                     const std::string& caption, Engine::Color color, int fontSize) {
    // Makes only the look. The caller places the object and adds the component that reacts to a
    // press, because some callers need a pointer to the Button and the save reset uses a component
    // of its own.
    Engine::SceneObject& object = parent.CreateChild(name);
    Fill(object, color);
    Engine::SceneObject& text = object.CreateChild("Caption");
    Span(text, {0.f, 0.f}, {1.f, 1.f});
    Label(text, caption, fontSize, Engine::Colors::white, Engine::TextAnchor::MiddleCenter);
    return object;
}

// The panel: a dim cover that keeps taps off the game, a window with its title and close button,
// and the sections' container below the title.
void BuildPanel(Engine::SceneObject& root) {
    Span(root, {0.f, 0.f}, {1.f, 1.f});
    Fill(root, kDim);
    auto& panel = root.AddComponent<DebugPanel>();
    // The panel gets paths here, not objects, so these templates must be registered under the same
    // names.
    panel.headerPrefab = kHeaderTemplate;
    panel.optionsPanel = kOptionsTemplate;
    // Scaled here because the panel takes plain screen pixels, like the heights of the rows it
    // stacks.
    panel.spacing = Scaled(6.f);

    Engine::SceneObject& window = root.CreateChild("Window");
    Span(window, {0.f, 0.f}, {1.f, 1.f}, 16.f, 40.f, 16.f, 40.f);
    Fill(window, kWindow);

    Engine::SceneObject& title = window.CreateChild("Title");
    // A strip 52 tall along the top edge. The 70 on the right keeps it clear of the close button,
    // which takes 44 plus a margin of 6.
    Span(title, {0.f, 1.f}, {1.f, 1.f}, 16.f, -52.f, 70.f, 0.f);
    Label(title, "DEBUG", 26, kGold, Engine::TextAnchor::MiddleLeft);

    Engine::SceneObject& close = CaptionedButton(window, "Close", "X", kRed, 24);
    Place(close, {1.f, 1.f}, {1.f, 1.f}, {44.f, 44.f}, {-6.f, -4.f});
    panel.closeButton = &close.AddComponent<Engine::Button>();

    Engine::SceneObject& content = window.CreateChild("Content");
    // The top inset of 60 starts the sections below the title, which ends at 52, and the close
    // button, which ends at 48.
    panel.content = &Span(content, {0.f, 0.f}, {1.f, 1.f}, 12.f, 12.f, 12.f, 60.f);
}

// The label is set at the lower left of a row 30 tall, and the header component receives it to
// show its text.
void BuildHeader(Engine::SceneObject& root) {
    Row(root, 30.f);
    Engine::SceneObject& text = root.CreateChild("Text");
    Span(text, {0.f, 0.f}, {1.f, 1.f}, 4.f, 0.f, 4.f, 0.f);
    root.AddComponent<Brisendo::DebugPanel::DebugComponentHeader>().header =
        &Label(text, "", 20, kGold, Engine::TextAnchor::LowerLeft);
}

// The options section; the panel puts one option view per option below its reset button.
void BuildOptions(Engine::SceneObject& root) {
    // The section starts exactly as tall as its reset bar; change both heights together.
    Row(root, 40.f);
    auto& options = root.AddComponent<Brisendo::DebugPanel::OptionsPanel>();
    options.optionViewPrefab = kOptionViewTemplate;
    options.spacing = Scaled(4.f);

    Engine::SceneObject& bar = root.CreateChild("Reset Bar");
    // The bar is a child pinned to the top, so it stays 40 tall and in place even if the section
    // itself becomes taller.
    Row(bar, 40.f);
    Engine::SceneObject& reset = CaptionedButton(bar, "Reset", "RESET OPTIONS", kButton, 16);
    Place(reset, {1.f, 0.5f}, {1.f, 0.5f}, {170.f, 34.f});
    options.resetButton = &reset.AddComponent<Engine::Button>();
}

// A slider over the whole row: the track, the fill up to the value and a handle at the value.
Engine::Slider& BuildSlider(Engine::SceneObject& slider) {
    // The track is the only part left to take raycasts. The fill and the handle give theirs up, so
    // a press on either reaches the track of the same slider.
    Fill(slider, kGrey);
    auto& control = slider.AddComponent<Engine::Slider>();

    Engine::SceneObject& fillArea = slider.CreateChild("Fill Area");
    Span(fillArea, {0.f, 0.f}, {1.f, 1.f});
    Engine::SceneObject& fill = fillArea.CreateChild("Fill");
    Fill(fill, kBlue).SetRaycastTarget(false);
    // Both anchors sit on the left edge, so the fill begins with no width; the slider gets this
    // rect below to show the value.
    auto& fillRect = Span(fill, {0.f, 0.f}, {0.f, 1.f});

    Engine::SceneObject& handleArea = slider.CreateChild("Handle Slide Area");
    Span(handleArea, {0.f, 0.f}, {1.f, 1.f});
    Engine::SceneObject& handle = handleArea.CreateChild("Handle");
    Fill(handle, Engine::Colors::white).SetRaycastTarget(false);
    auto& handleRect = Engine::RectTransform::Of(handle);
    handleRect.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    // The height is stretched, so 14 is added to the track's: on a track 20 tall the handle is 34
    // tall and sticks out 7 above and below. Its width is just 14.
    handleRect.SetSizeDelta({Scaled(14.f), Scaled(14.f)});

    control.SetFillRect(&fillRect);
    control.SetHandleRect(&handleRect);
    return control;
}

// One option: its name and value above the slider, the range's ends below it.
void BuildOptionView(Engine::SceneObject& root) {
    // The 86 is shared out from the top: name and value from 2 to 28, the slider from 38 to 58,
    // the range's ends from 62 to 84. Moving one strip means checking its neighbours and this
    // height.
    Row(root, 86.f);
    Fill(root, kRow);
    auto& view = root.AddComponent<Brisendo::DebugPanel::OptionView>();

    Engine::SceneObject& name = root.CreateChild("Name");
    Span(name, {0.f, 1.f}, {0.7f, 1.f}, 10.f, -28.f, 0.f, 2.f);
    view.optionNameText = &Label(name, "", 18, Engine::Colors::white, Engine::TextAnchor::MiddleLeft);

    Engine::SceneObject& value = root.CreateChild("Value");
    Span(value, {0.7f, 1.f}, {1.f, 1.f}, 0.f, -28.f, 10.f, 2.f);
    view.optionValue = &Label(value, "", 18, kGold, Engine::TextAnchor::MiddleRight);

    Engine::SceneObject& slider = root.CreateChild("Slider");
    // The side insets of 18 leave room for the handle at either end of the track.
    Span(slider, {0.f, 1.f}, {1.f, 1.f}, 18.f, -58.f, 18.f, 38.f);
    view.slider = &BuildSlider(slider);

    Engine::SceneObject& min = root.CreateChild("Min");
    // Anchored to the bottom edge, so here the top inset is the negative one: the strip runs from
    // 2 to 24 above that edge.
    Span(min, {0.f, 0.f}, {0.5f, 0.f}, 10.f, 2.f, 0.f, -24.f);
    view.min = &Label(min, "", 15, kPale, Engine::TextAnchor::MiddleLeft);

    Engine::SceneObject& max = root.CreateChild("Max");
    Span(max, {0.5f, 0.f}, {1.f, 0.f}, 0.f, 2.f, 10.f, -24.f);
    view.max = &Label(max, "", 15, kPale, Engine::TextAnchor::MiddleRight);
}

// Forgets every setting, deletes the save and quits.
void BuildSaveReset(Engine::SceneObject& root) {
    Row(root, 50.f);
    Engine::SceneObject& button = CaptionedButton(root, "Reset Saves", "DELETE SAVE AND QUIT", kRed, 18);
    Span(button, {0.f, 0.f}, {1.f, 1.f}, 40.f, 4.f, 40.f, 4.f);
    // This component is all that acts on the button; the builder adds no listener.
    button.AddComponent<Brisendo::Saves::ResetSavesDebugButton>();
}

// Makes every jump count as perfect while it is on.
void BuildPerfectJumps(Engine::SceneObject& root) {
    Row(root, 50.f);
    Engine::SceneObject& row = root.CreateChild("Toggle");
    Span(row, {0.f, 0.f}, {1.f, 1.f}, 0.f, 4.f, 0.f, 4.f);
    Fill(row, kRow);
    // The toggle sits on the whole row, and the box, check and label take no raycasts, so a tap
    // anywhere on the row reaches it.
    auto& toggle = row.AddComponent<Engine::Toggle>();

    Engine::SceneObject& box = row.CreateChild("Box");
    Place(box, {0.f, 0.5f}, {0.f, 0.5f}, {30.f, 30.f}, {12.f, 0.f});
    Fill(box, kGrey).SetRaycastTarget(false);
    Engine::SceneObject& check = box.CreateChild("Check");
    Span(check, {0.f, 0.f}, {1.f, 1.f}, 6.f, 6.f, 6.f, 6.f);
    // The toggle shows and hides this image with its state, so the grey box stays visible when it
    // is off.
    toggle.SetGraphic(&Fill(check, kGold));
    check.GetComponent<Engine::Image>()->SetRaycastTarget(false);

    Engine::SceneObject& label = row.CreateChild("Label");
    // The box ends at 12 + 30 = 42, so a label starting at 56 leaves a gap of 14.
    Span(label, {0.f, 0.f}, {1.f, 1.f}, 56.f, 0.f, 10.f, 0.f);
    Label(label, "Every jump is perfect", 18, Engine::Colors::white, Engine::TextAnchor::MiddleLeft);
    // Nothing is passed to this component; it stands on the same object as the toggle.
    row.AddComponent<Game::Proto::One::PerfectDebug>();
}

void RegisterDebugTemplates(Engine::Resources& resources) {
    // Called for each scene that gets the tools, but the templates are registered once. The
    // panel's template stands for the whole set, so new ones belong below this check.
    if (resources.HasTemplate(Brisendo::DebugPanel::DebugButton::kPanelTemplate)) return;
    resources.RegisterTemplate(Brisendo::DebugPanel::DebugButton::kPanelTemplate, BuildPanel);
    resources.RegisterTemplate(kHeaderTemplate, BuildHeader);
    resources.RegisterTemplate(kOptionsTemplate, BuildOptions);
    resources.RegisterTemplate(kOptionViewTemplate, BuildOptionView);
    // Sections are named by folder, own name and suffix. The panel does not list them in
    // BuildPanel, so a new section must keep both constants in its path.
    const std::string folder = std::string(DebugPanel::kComponentsFolder) + "/";
    resources.RegisterTemplate(folder + "Save Reset" + DebugPanel::kComponentSuffix, BuildSaveReset);
    resources.RegisterTemplate(folder + "Perfect Jumps" + DebugPanel::kComponentSuffix, BuildPerfectJumps);
    // The coins cheats come with the currency views (CurrencyDebugComponent).
}

}  // namespace

// The templates come first, so that they are in place before there is a button to press.
void BuildDebugTools(Engine::Scene& scene) {
    RegisterDebugTemplates(Engine::Runtime::Current().resources());
    Engine::SceneObject& canvas = AddScreenCanvas(scene, "Debug (Canvas)", kDebugSortingOrder);
    // Left edge, below the top bar of the start window.
    Engine::SceneObject& button = CaptionedButton(canvas, "Debug Button", "DEBUG", kButton, 16);
    // At a width of 1080 this is a button of 160 by 68, 16 from the left edge and 192 below the
    // top.
    Place(button, {0.f, 1.f}, {0.f, 1.f}, {80.f, 34.f}, {8.f, -96.f});
    button.AddComponent<Engine::Button>();
    button.AddComponent<Brisendo::DebugPanel::DebugButton>();
}

}  // namespace Content
