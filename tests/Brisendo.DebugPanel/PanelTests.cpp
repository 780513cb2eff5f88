// The debug button, the panel it opens and the panel's sections, over templates of the test's own.
#include <Brisendo.DebugPanel/DebugButton.h>
#include <Brisendo.DebugPanel/DebugComponentHeader.h>
#include <Brisendo.DebugPanel/DebugPanel.h>
#include <Brisendo.DebugPanel/DebugTools.h>
#include <Brisendo.DebugPanel/OptionView.h>
#include <Brisendo.DebugPanel/OptionsPanel.h>
#include <Brisendo.DebugPanel/RuntimeOptions.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Slider.h>
#include <Engine/Ui/Text.h>
#include <Inject/Context.h>
#include <Inject/InjectionBinder.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Brisendo::DebugPanel;
using ::testing::ElementsAre;

// Gives the object a fixed size. The panel stacks its sections by their heights, so templates
// without a size would make the layout checks meaningless.
Engine::RectTransform& Sized(Engine::SceneObject& object, float width, float height) {
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetSizeDelta({width, height});
    return rect;
}

// Adds a named child with a text component and returns the component, ready to be wired into a
// view's field.
Engine::Text& Text(Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject& object = parent.CreateChild(name);
    Sized(object, 100.f, 20.f);
    return object.AddComponent<Engine::Text>();
}

void RegisterPanelTemplates(Engine::Resources& resources) {
    // The tests do not set panelTemplate before clicking, so this has to be the name the debug
    // button looks for by default.
    resources.RegisterTemplate("Debug Panel", [](Engine::SceneObject& root) {
        Sized(root, 400.f, 800.f);
        auto& panel = root.AddComponent<DebugPanel>();
        panel.headerPrefab = "Test/Header";
        panel.optionsPanel = "Test/Options";
        panel.spacing = 5.f;
        Engine::SceneObject& content = root.CreateChild("Content");
        auto& rect = Engine::RectTransform::Of(content);
        // Anchors at opposite corners with no extra size make the content fill its parent, here
        // 400 by 800.
        rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
        rect.SetSizeDelta({0.f, 0.f});
        panel.content = &rect;
        Engine::SceneObject& close = root.CreateChild("Close");
        Sized(close, 20.f, 20.f);
        panel.closeButton = &close.AddComponent<Engine::Button>();
    });
    resources.RegisterTemplate("Test/Header", [](Engine::SceneObject& root) {
        Sized(root, 400.f, 20.f);
        root.AddComponent<Engine::Text>();
        root.AddComponent<DebugComponentHeader>();
    });
    resources.RegisterTemplate("Test/Options", [](Engine::SceneObject& root) {
        // Only 10 high, less than a single view of 50, so the section has to grow to hold its
        // views.
        Sized(root, 400.f, 10.f);
        auto& options = root.AddComponent<OptionsPanel>();
        options.optionViewPrefab = "Test/OptionView";
        Engine::SceneObject& reset = root.CreateChild("Reset");
        Sized(reset, 100.f, 30.f);
        options.resetButton = &reset.AddComponent<Engine::Button>();
    });
    resources.RegisterTemplate("Test/OptionView", [](Engine::SceneObject& root) {
        Sized(root, 400.f, 50.f);
        auto& view = root.AddComponent<OptionView>();
        Engine::SceneObject& slider = root.CreateChild("Slider");
        Sized(slider, 300.f, 20.f);
        view.slider = &slider.AddComponent<Engine::Slider>();
        view.optionNameText = &Text(root, "Name");
        view.optionValue = &Text(root, "Value");
        view.min = &Text(root, "Min");
        view.max = &Text(root, "Max");
    });
    // Debug components of other libraries: found by their folder, in path order.
    resources.RegisterTemplate("DebugPanel/CheatsDebugComponent",
                               [](Engine::SceneObject& root) { Sized(root, 400.f, 60.f); });
    // One folder deeper, to show that the search goes below the top level; the header still uses
    // only the last part of the path.
    resources.RegisterTemplate("DebugPanel/Deep/SwitchDebugComponent",
                               [](Engine::SceneObject& root) { Sized(root, 400.f, 40.f); });
    // The suffix appears twice and both are removed for the header, which leaves "AB".
    resources.RegisterTemplate("DebugPanel/ADebugComponentBDebugComponent",
                               [](Engine::SceneObject& root) { Sized(root, 400.f, 30.f); });
    // Not in the folder, only alike.
    resources.RegisterTemplate("DebugPanels/Other",
                               [](Engine::SceneObject& root) { Sized(root, 400.f, 30.f); });
}

// An engine with a published context holding the option registry, the panel's templates and a
// scene with a canvas, a debug button and a window beside it.
struct PanelTest : ::testing::Test {
    // On for the whole fixture and declared first, so the registry accepts options from the start
    // and the setting is restored last.
    ScopedDebugTools tools{true};
    Engine::Runtime runtime;
    Inject::InjectionBinder binder;
    std::shared_ptr<RuntimeOptions> options = std::make_shared<RuntimeOptions>();
    // Refs and not plain pointers: they turn empty once the object is destroyed, which the
    // shipped-build test relies on.
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Button> button;

    // The context is published before any scene loads, so that the debug components find the
    // option registry when they are created.
    PanelTest() {
        binder.Bind<IRuntimeOptions>().ToValue(options);
        Inject::Context::Publish(binder);
        RegisterPanelTemplates(runtime.resources());
    }
    // The published context is global and refers to this fixture's binder, so it is cleared while
    // the binder still exists.
    ~PanelTest() override { Inject::Context::Clear(); }

    // Registers and loads the scene. Templates and options that a test needs on the panel are
    // added before the panel is opened, because opening is what builds its sections.
    void Load() {
        runtime.scenes().Register("Debug", [this](Engine::Scene& scene) {
            Engine::SceneObject& root = scene.CreateObject("Canvas");
            Sized(root, 540.f, 960.f);
            canvas = &root.AddComponent<Engine::Canvas>();
            Engine::SceneObject& object = root.CreateChild("Debug Button");
            Sized(object, 80.f, 30.f);
            button = &object.AddComponent<Engine::Button>();
            object.AddComponent<DebugButton>();
            // Created after the button, so this window is the last child until a panel opens and
            // has to be covered by it.
            Sized(root.CreateChild("Window"), 540.f, 960.f);
        });
        auto loading = runtime.scenes().LoadSceneAsync("Debug");
        // At most 10 frames, so a load that never finishes ends in the exception below and not in
        // an endless loop.
        for (int i = 0; i < 10 && !loading->isDone(); ++i) Frame();
        if (runtime.scenes().GetSceneByName("Debug") == nullptr)
            throw std::runtime_error("the scene did not load");
        // One more frame, so that the freshly loaded components get to run before the test uses
        // them.
        Frame();
    }
    void Frame() { runtime.RunFrame(runtime.time().fixedDeltaTime); }
    void Click() { button->onClick.Invoke(); }

    std::vector<DebugPanel*> Panels() { return runtime.FindObjectsOfType<DebugPanel>(); }
    // Clicks and insists on exactly one panel. The reference is good only until that panel closes.
    DebugPanel& OpenPanel() {
        Click();
        const auto panels = Panels();
        if (panels.size() != 1) throw std::runtime_error("no panel opened");
        return *panels[0];
    }
    // What the content holds, in order: "header: <text>" or the section's name.
    static std::vector<std::string> Sections(DebugPanel& panel) {
        std::vector<std::string> sections;
        for (const auto& child : panel.content->sceneObject().children()) {
            if (auto* header = child->GetComponent<DebugComponentHeader>()) {
                sections.push_back("header: " + header->HeaderText());
            } else {
                sections.push_back(child->name());
            }
        }
        return sections;
    }
    // No callback is given, so these options only keep and store their value. The registry runs
    // its initialisation on adding.
    std::shared_ptr<RuntimeOption> AddOption(const std::string& name) {
        auto option = std::make_shared<RuntimeOption>(name, 0.f, 2.f, 1.f);
        options->AddOption(option);
        return option;
    }
};

TEST_F(PanelTest, OpeningTwiceFromOneButtonLeavesOnePanelInFrontOnItsCanvasUntilItCloses) {
    Load();
    DebugPanel& panel = OpenPanel();
    // The button remembers the panel it opened, so this click has to find it still there.
    Click();
    EXPECT_EQ(Panels().size(), 1u) << "a second click while it is open opens nothing";
    Engine::Transform& parent = canvas->transform();
    EXPECT_EQ(panel.transform().parent(), &parent);
    // Later children are drawn over earlier ones, so being the last child means being in front.
    EXPECT_EQ(&parent.GetChild(parent.childCount() - 1), &panel.transform()) << "in front of the window";

    panel.closeButton->onClick.Invoke();
    // The panel is looked for only after a frame, which gives its removal time to take effect.
    Frame();
    EXPECT_TRUE(Panels().empty());
    Click();
    EXPECT_EQ(Panels().size(), 1u) << "once closed, the button opens a new one";
}

TEST_F(PanelTest, EveryTemplateOfTheFolderIsStackedBelowItsHeaderAndWithoutOptionsThereIsNoOptionsSection) {
    Load();
    DebugPanel& panel = OpenPanel();
    // Path order puts A before Cheats before Deep/Switch. The template in DebugPanels is absent,
    // so the folder name has to match as a whole and not just as a prefix.
    EXPECT_THAT(Sections(panel),
                ElementsAre("header: AB", "ADebugComponentBDebugComponent", "header: Cheats",
                            "CheatsDebugComponent", "header: Switch", "SwitchDebugComponent"));

    // Each section starts where the one above ends, the spacing apart, from the top of the content.
    float top = panel.content->GetWorldCorners()[1].y;
    for (const auto& child : panel.content->sceneObject().children()) {
        const auto corners = child->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        EXPECT_NEAR(corners[1].y, top, 0.01f) << child->name();
        top = corners[0].y - panel.spacing;
    }
}

TEST_F(PanelTest, TheRuntimeOptionsComeLastWithOneViewPerOptionShowingItsRangeAndValue) {
    // Moved away from the default before the panel exists, so the view has to read the current
    // value and not the default.
    AddOption("Time Scale")->UpdateWith(0.5f);
    AddOption("Zoom");
    Load();
    DebugPanel& panel = OpenPanel();
    const auto sections = Sections(panel);
    // Three folder components with a header each make 6 entries; the options header at index 6 and
    // the options section at index 7 bring it to 8.
    ASSERT_EQ(sections.size(), 8u);
    EXPECT_EQ(sections[6], "header: Runtime options");

    Engine::SceneObject& section = *panel.content->sceneObject().children()[7];
    const auto views = section.GetComponentsInChildren<OptionView>();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->optionNameText->text(), "Time Scale");
    // Numbers are written with two decimals, whole ones included.
    EXPECT_EQ(views[0]->min->text(), "0.00");
    EXPECT_EQ(views[0]->max->text(), "2.00");
    EXPECT_EQ(views[0]->optionValue->text(), "0.50");
    EXPECT_EQ(views[0]->slider->value(), 0.5f);
    EXPECT_EQ(views[1]->optionNameText->text(), "Zoom");
    EXPECT_EQ(views[1]->optionValue->text(), "1.00");

    // The section is as tall as what it holds, so nothing below it could overlap its views.
    const float sectionBottom = section.GetComponent<Engine::RectTransform>()->GetWorldCorners()[0].y;
    // The last view's bottom edge has to meet the section's, although the template starts out
    // lower than one view.
    const float lastBottom =
        views[1]->sceneObject().GetComponent<Engine::RectTransform>()->GetWorldCorners()[0].y;
    EXPECT_NEAR(sectionBottom, lastBottom, 0.01f);
}

TEST_F(PanelTest, MovingASliderUpdatesItsOptionAndResetPutsEveryOptionBackToItsDefault) {
    auto speed = AddOption("Speed");
    auto zoom = AddOption("Zoom");
    Load();
    OpenPanel();
    const auto views = runtime.FindObjectsOfType<OptionView>();
    ASSERT_EQ(views.size(), 2u);

    // One slider move has to reach the option, the store and the label, all through the slider's
    // change event.
    views[0]->slider->SetValue(0.25f);
    EXPECT_EQ(speed->Value, 0.25f);
    EXPECT_EQ(runtime.prefs().GetFloat("Speed"), 0.25f);
    EXPECT_EQ(views[0]->optionValue->text(), "0.25");

    // The slider of Zoom still stands at the default while the option itself has moved.
    zoom->UpdateWith(1.75f);
    auto* options = runtime.FindObjectOfType<OptionsPanel>();
    // Resetting by moving the sliders alone could miss Zoom, whose slider already stands at 1; the
    // options themselves have to be reset.
    options->resetButton->onClick.Invoke();
    EXPECT_EQ(speed->Value, 1.f);
    EXPECT_EQ(zoom->Value, 1.f);
    EXPECT_EQ(runtime.prefs().GetFloat("Zoom"), 1.f);
    // The reset also has to travel back to the view, or the slider would go on showing 0.25.
    EXPECT_EQ(views[0]->slider->value(), 1.f);
    EXPECT_EQ(views[0]->optionValue->text(), "1.00");
}

TEST_F(PanelTest, AComponentThatFailsToBuildIsLoggedAndLeftOutWhileTheOthersShow) {
    // By path this one comes between A and Cheats, so the sections expected after it show that
    // building went on past the failure.
    runtime.resources().RegisterTemplate("DebugPanel/BrokenDebugComponent", [](Engine::SceneObject&) {
        throw std::runtime_error("broken template");
    });
    TestSupport::LogCapture log;
    Load();
    DebugPanel& panel = OpenPanel();
    Frame();
    EXPECT_TRUE(log.ContainsPart("broken template"));
    const auto sections = Sections(panel);
    // Neither a header without a section nor a half-built section may remain.
    EXPECT_THAT(sections, ::testing::Not(::testing::Contains("header: Broken")));
    EXPECT_THAT(sections, ::testing::Contains("CheatsDebugComponent"));
    EXPECT_THAT(sections, ::testing::Contains("SwitchDebugComponent"));
    EXPECT_THAT(sections, ::testing::Not(::testing::Contains("BrokenDebugComponent")));
}

TEST_F(PanelTest, APanelRegisteredAsADebugComponentIsRefusedInsteadOfNestingWithoutEnd) {
    // A panel builds every template of the folder, and this template is itself a panel in that
    // folder, so building it would start the same round again.
    runtime.resources().RegisterTemplate("DebugPanel/NestedDebugComponent", [](Engine::SceneObject& root) {
        root.AddComponent<DebugPanel>().headerPrefab = "Test/Header";
    });
    TestSupport::LogCapture log;
    Load();
    Click();
    // Read from the button's own reference: OpenPanel() throws unless a search finds exactly one
    // DebugPanel, and this test puts a second one in play.
    Engine::SceneObject* opened = button->GetComponent<DebugButton>()->panel.Get();
    ASSERT_NE(opened, nullptr);
    Frame();
    EXPECT_TRUE(log.ContainsPart("A debug panel cannot be one of the debug components"));
    // Only the nested panel is refused; the outer one still shows its other sections.
    EXPECT_THAT(Sections(*opened->GetComponent<DebugPanel>()), ::testing::Contains("CheatsDebugComponent"));
}

TEST_F(PanelTest, InTheShippedBuildTheButtonRemovesItselfSoNoPanelCanOpen) {
    // Overrides the fixture's setting for this test and gives way to it again at the end of the
    // scope.
    ScopedDebugTools off(false);
    Load();
    EXPECT_FALSE(button) << "the button's object is gone";

    // From the moment it is created it is switched off: never drawn, never clicked.
    runtime.resources().RegisterTemplate("Test/Debug Button", [](Engine::SceneObject& root) {
        root.AddComponent<Engine::Button>();
        root.AddComponent<DebugButton>();
    });
    // No frame runs before the checks that follow, so the object has to be inactive as soon as it
    // is created, not only once it has been removed.
    Engine::SceneObject* created = runtime.resources().Instantiate("Test/Debug Button", &canvas->transform());
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->activeSelf());
    EXPECT_TRUE(Panels().empty());
}

TEST_F(PanelTest, AButtonOffAnyCanvasOpensNothingAndSaysWhy) {
    Load();
    // Created at the top of the scene, so there is no canvas among its parents to open a panel on.
    Engine::SceneObject& loose = runtime.scenes().GetSceneByName("Debug")->CreateObject("Loose Button");
    auto& debug = loose.AddComponent<DebugButton>();
    EXPECT_THROW(debug.ShowDebugPanel(), std::logic_error);
    // With a canvas set by hand the first obstacle is gone and the unknown template becomes the
    // next one. The two failures have different exception types: logic_error for the missing
    // canvas, runtime_error for the template.
    debug.parentCanvas = canvas.Get();
    debug.panelTemplate = "No/Such/Panel";
    EXPECT_THROW(debug.ShowDebugPanel(), std::runtime_error);
    // Neither failed attempt may leave a panel behind.
    EXPECT_TRUE(Panels().empty());
}

}  // namespace
