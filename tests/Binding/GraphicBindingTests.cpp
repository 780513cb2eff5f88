/*
 * Binds observable values to a text or an image in a live scene and checks what the graphic shows.
 * A binding writes the current value when it is made, then again on each change, passing through a
 * named adapter if one is given. It stops when it is reset or destroyed, or when its graphic is
 * gone.
 */
#include <Binding/ImageBinding.h>
#include <Binding/TextBinding.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Binding::ImageBinding;
using Binding::Observable;
using Binding::TextBinding;
using Binding::ValueAdapters;

// The runtime is declared first because object and text refer into it; it is therefore built
// before them and destroyed last.
struct BindingScene : ::testing::Test {
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.scenes().persistentScene().CreateObject("Label");
    Engine::Text& text = object.AddComponent<Engine::Text>();
    ValueAdapters adapters;

    BindingScene() {
        // 2 becomes "**", while -1 throws, which gives the tests a conversion that fails on
        // demand.
        adapters.Register<int, std::string>("Stars", [](const int& n) {
            if (n < 0) throw std::invalid_argument("no negative stars");
            return std::string(static_cast<std::size_t>(n), '*');
        });
    }
};

TEST_F(BindingScene, ATextShowsTheValueAtOnceAndFollowsItThroughTheNamedAdapter) {
    Observable<int> stars(2);
    TextBinding binding(stars, text, adapters, "Stars");
    EXPECT_EQ(text.text(), "**");
    stars.Set(4);
    EXPECT_EQ(text.text(), "****");
    EXPECT_TRUE(binding.active());
}

TEST_F(BindingScene, AFailingConversionDuringAChangeLeavesTheTextAsItWas) {
    Observable<int> stars(1);
    TextBinding binding(stars, text, adapters, "Stars");
    stars.Set(-1);
    EXPECT_EQ(text.text(), "*");
    // The failed conversion must not end the subscription: this next valid value still arrives.
    stars.Set(3);
    EXPECT_EQ(text.text(), "***");
}

TEST_F(BindingScene, AnUnknownAdapterOrOneOfOtherTypesBindsNothing) {
    Observable<int> stars(1);
    EXPECT_THROW(TextBinding(stars, text, adapters, "Moons"), std::invalid_argument);
    Observable<double> weight(1.0);
    EXPECT_THROW(TextBinding(weight, text, adapters, "Stars"), std::invalid_argument);
    // A constructor that throws must leave no listener behind, as no binding object exists to
    // remove it.
    EXPECT_EQ(stars.listenerCount(), 0u);
    EXPECT_EQ(text.text(), "");
}

TEST_F(BindingScene, AResetOrDestroyedBindingNoLongerWrites) {
    Observable<std::string> caption("one");
    {
        TextBinding binding(caption, text);
        EXPECT_EQ(text.text(), "one");
        TextBinding moved = std::move(binding);
        caption.Set("two");
        EXPECT_EQ(text.text(), "two");
        moved.Reset();
        caption.Set("three");
        EXPECT_EQ(text.text(), "two");
        // Made while the caption is "three", it writes that at once; the scope then ends it, so
        // "four" does not arrive.
        TextBinding again(caption, text);
    }
    caption.Set("four");
    EXPECT_EQ(text.text(), "three");
    EXPECT_EQ(caption.listenerCount(), 0u);
}

TEST_F(BindingScene, AGraphicDestroyedBeforeItsBindingIsLeftAlone) {
    Observable<std::string> picture("UI/Icons/Coin");
    Engine::SceneObject& icon = runtime.scenes().persistentScene().CreateObject("Icon");
    ImageBinding binding(picture, icon.AddComponent<Engine::Image>());
    EXPECT_EQ(icon.GetComponent<Engine::Image>()->sprite(), "UI/Icons/Coin");
    Engine::Destroy(icon);
    runtime.RunFrame(1.f / 60.f);
    EXPECT_FALSE(binding.active());
    EXPECT_NO_THROW(picture.Set("UI/Icons/Star"));
}

}  // namespace
