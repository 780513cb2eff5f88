/*
 * Builds animation clips in code, plays them on small object trees and checks poses, events and
 * play states after a counted number of frames. A clip's curves are addressed by a path below the
 * animated object, with an empty path for the object itself. Graph states wrap the clips, and an
 * Animator binds the paths to objects and applies the curves as frames pass; the Animation
 * component plays clips without a graph. A frame is 1/60 s, so the expected values follow from the
 * frame counts: 30 frames are halfway through a clip of one second.
 */
#include <Engine/Animation/Animation.h>
#include <Engine/Animation/AnimationClip.h>
#include <Engine/Animation/Animator.h>
#include <Engine/Animation/AnimatorGraph.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/Image.h>
#include <gmock/gmock.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "MediaFixture.h"

namespace Engine::MediaTesting {
namespace {

using ::testing::HasSubstr;

using ClipPtr = std::shared_ptr<AnimationClip>;

ClipPtr Clip(const std::string& name, float length) { return std::make_shared<AnimationClip>(name, length); }

// One layer, one state per clip named after it, the first the default.
std::shared_ptr<AnimatorGraph> GraphOf(std::initializer_list<std::pair<ClipPtr, bool>> clips) {
    auto graph = std::make_shared<AnimatorGraph>("Clips");
    auto& layer = graph->AddLayer("Base");
    // Each state takes its clip's name, which is the name the tests pass to Play, CrossFade and
    // AddTransition.
    for (const auto& [clip, loop] : clips) layer.AddState(clip->name(), clip).Loop(loop);
    return graph;
}

class AnimationClipTest : public MediaFixture {
protected:
    // A character with Body/ArmL below it.
    AnimationClipTest() : character(NewObject("Character")) {
        body = &character.CreateChild("Body");
        arm = &body->CreateChild("ArmL");
    }
    // Call this once the children and their starting poses are set: targets are looked up by path
    // when a clip is bound, and the pose found then serves as the rest value for fades.
    Animator& Animate(std::shared_ptr<AnimatorGraph> graph) {
        auto& animator = character.AddComponent<Animator>();
        animator.SetGraph(std::move(graph));
        return animator;
    }

    // A reference, so it has to be bound in the initialiser list; the children are made from it in
    // the constructor's body and are therefore pointers.
    SceneObject& character;
    SceneObject* body = nullptr;
    SceneObject* arm = nullptr;
};

TEST_F(AnimationClipTest, AClipMovesAChildAlongItsCurvesAndLeavesTheRestAlone) {
    auto wave = Clip("Wave", 1.f);
    wave->SetCurve("Body/ArmL", TransformProperty::PositionY, AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f));
    wave->SetCurve("Body/ArmL", TransformProperty::RotationZ, AnimationCurve::Linear(0.f, 0.f, 1.f, 90.f));
    wave->SetCurve("Body", TransformProperty::ScaleX, AnimationCurve::Linear(0.f, 1.f, 1.f, 3.f));
    arm->transform().SetLocalPosition({5.f, 0.f, -1.f});
    arm->transform().SetLocalEulerAngles({30.f, 0.f, 0.f});
    Animate(GraphOf({{wave, false}}));

    // 0.5 s, half of the clip: the height from 0 to 2 is at 1, the angle from 0 to 90 at 45 and
    // the scale from 1 to 3 at 2.
    Frames(30);
    EXPECT_NEAR(arm->transform().localPosition().y, 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(arm->transform().localPosition().x, 5.f) << "x has no curve";
    EXPECT_FLOAT_EQ(arm->transform().localPosition().z, -1.f);
    const Vector3 euler = arm->transform().localEulerAngles();
    EXPECT_NEAR(euler.z, 45.f, 0.05f);
    EXPECT_NEAR(euler.x, 30.f, 0.05f) << "an axis without a curve keeps its angle";
    EXPECT_NEAR(body->transform().localScale().x, 2.f, 1e-3f);
    EXPECT_FLOAT_EQ(body->transform().localScale().y, 1.f);

    // 1.5 s in all, half a second past the end of the clip.
    Frames(60);
    EXPECT_NEAR(arm->transform().localPosition().y, 2.f, 1e-5f) << "a clip that does not loop holds its end";
}

TEST_F(AnimationClipTest, ALoopingClipStartsOverEveryPass) {
    auto bob = Clip("Bob", 0.5f);
    bob->SetCurve("Body", TransformProperty::PositionY, AnimationCurve::Linear(0.f, 0.f, 0.5f, 1.f));
    Animate(GraphOf({{bob, true}}));
    Frames(6);  // 0.1 s
    // The curve rises to 1 in 0.5 s, so 0.1 s gives 0.1 / 0.5 = 0.2. The later check is at 0.6 s,
    // and 0.6 - 0.5 = 0.1 gives the same height.
    EXPECT_NEAR(body->transform().localPosition().y, 0.2f, 1e-3f);
    Frames(30);  // 0.6 s: 0.1 s into the second pass
    EXPECT_NEAR(body->transform().localPosition().y, 0.2f, 1e-3f);
}

TEST_F(AnimationClipTest, RootMotionMovesTheObjectByTheChangeOfItsRootCurve) {
    struct Case {
        const char* what;
        bool rootMotion;
        bool loop;
        float turnY;  // degrees the character faces away from +x
        Vector3 expected;
    };
    // A 1 s clip whose root runs 4 units along x; 2.5 s of play from x = 3.
    const Case cases[] = {
        {"looping run carries the character on", true, true, 0.f, {13.f, 0.f, 0.f}},
        {"a run that ends stops at its end", true, false, 0.f, {7.f, 0.f, 0.f}},
        {"the move follows the character's facing", true, true, -90.f, {3.f, 0.f, 10.f}},
        {"without root motion the curve places the object", false, true, 0.f, {2.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SceneObject& runner = NewObject(c.what);
        runner.transform().SetLocalPosition({3.f, 0.f, 0.f});
        runner.transform().SetLocalEulerAngles({0.f, c.turnY, 0.f});
        auto run = Clip("Run", 1.f);
        run->SetCurve("", TransformProperty::PositionX, AnimationCurve::Linear(0.f, 0.f, 1.f, 4.f));
        auto& animator = runner.AddComponent<Animator>();
        animator.SetApplyRootMotion(c.rootMotion);
        animator.SetGraph(GraphOf({{run, c.loop}}));
        // 2.5 s. Looping, the root curve advances 2.5 x 4 = 10 units, from 3 to 13; not looping,
        // it stops after 4, at 7. Turned by -90 degrees about y, the character's +x points along
        // world +z, so the 10 units go to z and x stays 3. Without root motion the curve sets x
        // outright: halfway through the third pass it is 2, and the start at 3 is lost.
        Frames(150);
        const Vector3 at = runner.transform().localPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-2f) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 1e-2f) << c.what;
        EXPECT_NEAR(at.z, c.expected.z, 1e-2f) << c.what;
        // Switched off so that it does not play on through the cases that follow.
        runner.SetActive(false);
    }
}

TEST_F(AnimationClipTest, RootMotionCarriesOnAcrossASwitchOfState) {
    auto run = Clip("Run", 1.f);
    run->SetCurve("", TransformProperty::PositionX, AnimationCurve::Linear(0.f, 0.f, 1.f, 4.f));
    auto slide = Clip("Slide", 1.f);
    // Slide's curve begins at 0 again when Run's has reached 2. The move must therefore be summed
    // from the change inside each clip; the difference between the two curves' values would pull
    // the character back at the switch.
    slide->SetCurve("", TransformProperty::PositionX, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
    auto graph = GraphOf({{run, false}, {slide, false}});
    graph->layer(0).AddTransition("Run", "Slide").AtExitTime(0.5f);
    auto& animator = Animate(graph);
    animator.SetApplyRootMotion(true);
    Frames(90);  // half of Run (2 units), then a second of Slide (1 unit), the switch inside a frame
    EXPECT_NEAR(character.transform().localPosition().x, 3.f, 1e-3f);
}

TEST_F(AnimationClipTest, ACrossFadeBlendsBetweenTheTwoClips) {
    auto low = Clip("Low", 1.f);
    low->SetCurve("Body", TransformProperty::PositionY, AnimationCurve::Constant(0.f, 1.f, 0.f));
    low->SetCurve("Body", TransformProperty::RotationX, AnimationCurve::Constant(0.f, 1.f, 0.f));
    auto high = Clip("High", 1.f);
    high->SetCurve("Body", TransformProperty::PositionY, AnimationCurve::Constant(0.f, 1.f, 10.f));
    high->SetCurve("Body", TransformProperty::RotationX, AnimationCurve::Constant(0.f, 1.f, 40.f));
    auto& animator = Animate(GraphOf({{low, true}, {high, true}}));
    Frames(10);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.f);

    animator.CrossFade("High", 0.6f);  // 0.6 of Low's 1 s pass: 36 frames
    float previous = 0.f;
    // The fade lasts 36 frames, so after 35 it must still be going. previous starts at 0, so the
    // very first frame already has to move the body: 1/36 of 10 is about 0.28.
    for (int frame = 1; frame <= 35; ++frame) {
        Frames(1);
        ASSERT_TRUE(animator.IsInTransition(0)) << "frame " << frame;
        const float y = body->transform().localPosition().y;
        EXPECT_GT(y, previous) << "frame " << frame << ": the blend moves toward High";
        EXPECT_LT(y, 10.f) << "frame " << frame;
        // 18 of 36 frames: half of 10 is 5, and half of 40 degrees is 20.
        if (frame == 18) {
            EXPECT_NEAR(y, 5.f, 0.05f) << "halfway";
            EXPECT_NEAR(body->transform().localEulerAngles().x, 20.f, 0.1f);
        }
        previous = y;
    }
    // Frame 37 of the fade, one past its end, so High alone sets the pose.
    Frames(2);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 10.f);

    animator.CrossFade("Low", 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.f) << "no duration: no blend";
}

TEST_F(AnimationClipTest, ANumberOnlyOneSideOfAFadeDrivesBlendsWithItsRestValue) {
    auto still = Clip("Still", 1.f);
    auto lift = Clip("Lift", 1.f);
    lift->SetCurve("Body", TransformProperty::PositionY, AnimationCurve::Constant(0.f, 1.f, 8.f));
    // Set before the animator is added, so it is the rest value. Still has no curves at all, and
    // its side of each fade has to come from this 2.
    body->transform().SetLocalPosition({0.f, 2.f, 0.f});
    auto& animator = Animate(GraphOf({{still, true}, {lift, true}}));
    Frames(1);
    animator.CrossFade("Lift", 1.f);
    // 30 of the fade's 60 frames: (2 + 8) / 2 = 5.
    Frames(30);
    EXPECT_NEAR(body->transform().localPosition().y, 5.f, 0.05f) << "halfway from 2 to 8";
    // 70 frames since the fade began, 10 more than it needs, so the next one starts from Lift
    // alone at 8.
    Frames(40);
    animator.CrossFade("Still", 1.f);
    Frames(30);
    EXPECT_NEAR(body->transform().localPosition().y, 5.f, 0.05f) << "halfway back from 8 to 2";
}

TEST_F(AnimationClipTest, ALaterLayerOverridesOnlyTheNumbersItDrives) {
    auto walk = Clip("Walk", 1.f);
    walk->SetCurve("Body", TransformProperty::PositionX, AnimationCurve::Constant(0.f, 1.f, 2.f));
    walk->SetCurve("Body", TransformProperty::PositionY, AnimationCurve::Constant(0.f, 1.f, 1.f));
    auto wave = Clip("Wave", 1.f);
    wave->SetCurve("Body", TransformProperty::PositionY, AnimationCurve::Constant(0.f, 1.f, 5.f));
    auto graph = GraphOf({{walk, true}});
    // The overlay has a curve for y and none for x: its 5 replaces the 1 of the base layer, while
    // the base layer's 2 for x stays.
    graph->AddLayer("Overlay").AddState("Wave", wave).Loop();
    Animate(graph);
    Frames(2);
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, 2.f);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 5.f);
}

TEST_F(AnimationClipTest, PropertyCurvesDriveTheAlphaOfImagesAndCanvasGroups) {
    SceneObject& panel = character.CreateChild("Panel");
    auto& image = panel.AddComponent<Image>();
    auto& group = panel.AddComponent<CanvasGroup>();
    auto fade = Clip("Fade", 1.f);
    fade->SetPropertyCurve<Image>("Panel", "alpha", AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
    fade->SetPropertyCurve<CanvasGroup>("Panel", "alpha", AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f));
    // No component type is named here, so any component on Body with an "alpha" would do. Body has
    // none, which gives one of the two warnings below.
    fade->SetPropertyCurve("Body", "alpha", AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
    fade->SetCurve("Missing/Child", TransformProperty::PositionX, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
    Animate(GraphOf({{fade, false}}));
    // 0.25 s: the image rises from 0 to 0.25 while the group falls from 1 to 0.75. Both properties
    // are called alpha and sit on one object, so the component type is what keeps the curves
    // apart.
    Frames(15);
    EXPECT_NEAR(image.color().a, 0.25f, 1e-3f);
    EXPECT_NEAR(group.alpha(), 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(image.color().r, 1.f) << "only the opacity is driven";
    // Targets that are not there are reported once, when the clip is bound, and left out.
    Frames(5);
    // Still two after 20 frames, so the warnings do not repeat with each frame. The missing path
    // was added last and is reported first: transform targets come ahead of property targets.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], HasSubstr("\"Missing/Child\", which is not below"));
    EXPECT_THAT(warnings[1], HasSubstr("\"alpha\" of \"Body\", which no component there has"));
}

TEST_F(AnimationClipTest, ObjectsMadeAfterBindingNeedARebind) {
    auto wave = Clip("Wave", 1.f);
    wave->SetCurve("Body/Hand", TransformProperty::PositionY, AnimationCurve::Constant(0.f, 1.f, 3.f));
    auto& animator = Animate(GraphOf({{wave, true}}));
    // Binds the clip while Body/Hand does not exist, so its curve is left out. Making the child
    // afterwards changes nothing until Rebind looks the paths up again.
    Frames(1);
    SceneObject& hand = body->CreateChild("Hand");
    Frames(1);
    EXPECT_FLOAT_EQ(hand.transform().localPosition().y, 0.f);
    animator.Rebind();
    Frames(1);
    EXPECT_FLOAT_EQ(hand.transform().localPosition().y, 3.f);
}

// Counts the events of a clip it is given.
class Footsteps : public Behaviour, public AnimationEventHandlers {
public:
    Footsteps() {
        // Registered in the constructor, so the handler is in place before a clip can fire the
        // event. It captures this, and so must not be called after the component is gone.
        RegisterAnimationEvent("Step", [this] { ++steps; });
    }
    int steps = 0;
};

TEST_F(AnimationClipTest, ClipEventsFireOncePerPass) {
    struct Case {
        const char* what;
        bool loop;
        int frames;
        int expected;
    };
    // A 0.5 s clip with its event at 0.25 s.
    const Case cases[] = {
        {"before the event", true, 14, 0},
        {"looping: once in each of three passes", true, 89, 3},
        {"not looping: once, however long it holds its end", false, 200, 1},
    };
    for (const Case& c : cases) {
        SceneObject& walker = NewObject(c.what);
        auto& counter = walker.AddComponent<Footsteps>();
        auto walk = Clip("Walk", 0.5f);
        walk->AddEvent(0.25f, "Step");
        auto& animator = walker.AddComponent<Animator>();
        animator.SetGraph(GraphOf({{walk, c.loop}}));
        // A pass is 30 frames with the event at the 15th, so a looping clip fires at frames 15,
        // 45, 75 and next at 105. That makes none by frame 14 and three by frame 89. No case ends
        // on an event's own frame, where rounding could decide the count.
        Frames(c.frames);
        EXPECT_EQ(counter.steps, c.expected) << c.what;
        walker.SetActive(false);
    }
}

TEST_F(AnimationClipTest, IsPlayingFollowsTheCurrentStateAndItsClip) {
    auto idle = Clip("IdleClip", 1.f);
    auto jump = Clip("JumpClip", 0.5f);
    auto graph = GraphOf({{idle, true}, {jump, false}});
    // A state with a length and no clip, so IsPlaying can be asked about a state that has nothing
    // to animate.
    graph->layer(0).AddState("Empty", 1.f);
    auto& animator = Animate(graph);
    Frames(1);
    EXPECT_TRUE(animator.IsPlaying("IdleClip"));
    EXPECT_TRUE(animator.IsPlaying("IdleClip", 0));
    EXPECT_TRUE(animator.IsPlayingClip("IdleClip"));
    EXPECT_FALSE(animator.IsPlaying("JumpClip"));
    EXPECT_FALSE(animator.IsPlayingClip("JumpClip"));

    animator.Play("JumpClip");
    Frames(1);
    EXPECT_TRUE(animator.IsPlaying("JumpClip"));
    EXPECT_TRUE(animator.IsPlayingClip("JumpClip"));
    EXPECT_FALSE(animator.IsPlayingClip("IdleClip"));
    // 41 frames since Play, past the 30 that the clip lasts.
    Frames(40);
    EXPECT_FALSE(animator.IsPlaying("JumpClip")) << "a state that does not loop is over at its end";
    EXPECT_FALSE(animator.IsPlayingClip("JumpClip"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "JumpClip") << "though still the current state";

    animator.Play("Empty");
    Frames(1);
    EXPECT_TRUE(animator.IsPlaying("Empty"));
    animator.SetEnabled(false);
    EXPECT_FALSE(animator.IsPlaying("Empty")) << "a switched-off animator plays nothing";
}

TEST_F(AnimationClipTest, BadClipsAreRefusedAndLoseNothing) {
    EXPECT_THROW(AnimationClip("Zero", 0.f), std::invalid_argument);
    EXPECT_THROW(AnimationClip("Endless", std::numeric_limits<float>::infinity()), std::invalid_argument);
    AnimationClip clip("Wave", 1.f);
    clip.SetCurve("Body", TransformProperty::PositionY, AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f));
    // An empty part in the middle, at the start and at the end of a path. An empty path as a whole
    // is allowed and means the animated object itself.
    for (const char* path : {"Body//ArmL", "/Body", "Body/"}) {
        EXPECT_THROW(
            clip.SetCurve(path, TransformProperty::PositionX, AnimationCurve::Constant(0.f, 1.f, 1.f)),
            std::invalid_argument)
            << path;
    }
    // 1.5 s lies beyond the clip's length of 1 s.
    EXPECT_THROW(clip.AddEvent(1.5f, "Late"), std::invalid_argument);
    EXPECT_THROW(clip.AddEvent(0.5f, ""), std::invalid_argument);
    // The curve set before the refused calls is still the only one, and none of those calls left
    // an entry behind.
    EXPECT_EQ(clip.transformCurves().size(), 1u);
    EXPECT_TRUE(clip.events().empty());
    clip.SetCurve("Body", TransformProperty::PositionY, AnimationCurve::Constant(0.f, 1.f, 7.f));
    ASSERT_EQ(clip.transformCurves().size(), 1u) << "the same number again replaces its curve";
    // The replaced line from 0 to 2 would give 1 at this time.
    EXPECT_FLOAT_EQ(clip.transformCurves()[0].curve.Evaluate(0.5f), 7.f);

    auto shared = std::make_shared<AnimationClip>("Shared", 1.f);
    AnimatorGraph graph("G");
    auto& state = graph.AddLayer("Base").AddState("S", shared);
    // A state made with a clip does not take another, not even the same one.
    EXPECT_THROW(state.SetClip(shared), std::logic_error);
    // Null is checked before the clip already set: invalid_argument derives from logic_error, so
    // the plain logic_error of the call above would not pass here.
    EXPECT_THROW(state.SetClip(nullptr), std::invalid_argument);
}

TEST_F(AnimationClipTest, AClipPlayerPlaysStopsAndRewinds) {
    auto wobble = Clip("Wobble", 0.5f);
    wobble->SetCurve("", TransformProperty::ScaleX, AnimationCurve::Linear(0.f, 1.f, 0.5f, 2.f));
    auto shrink = Clip("Shrink", 1.f);
    shrink->SetCurve("", TransformProperty::ScaleX, AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f));
    SceneObject& label = NewObject("Price");
    auto& animation = label.AddComponent<Animation>();
    // The clip that Play() without a name starts; the one added next is started by its name.
    animation.SetClip(wobble);
    animation.AddClip(shrink);
    const auto scale = [&] { return label.transform().localScale().x; };

    Frames(5);
    EXPECT_FALSE(animation.isPlaying()) << "nothing plays before it is asked to";
    ASSERT_TRUE(animation.Play());
    // 0.25 s, half of Wobble, so the scale from 1 to 2 is at 1.5.
    Frames(15);
    EXPECT_TRUE(animation.isPlaying());
    EXPECT_TRUE(animation.IsPlaying("Wobble"));
    EXPECT_NEAR(scale(), 1.5f, 1e-3f);
    Frames(30);
    EXPECT_FALSE(animation.isPlaying()) << "a clip that does not loop ends";
    EXPECT_FLOAT_EQ(scale(), 2.f) << "and holds its last pose";

    animation.SetLoop(true);
    ASSERT_TRUE(animation.Play());
    // The scale starts over with the second pass: 1 + 0.1 / 0.5 = 1.2.
    Frames(36);  // 0.6 s: 0.1 s into the second pass
    EXPECT_TRUE(animation.isPlaying());
    EXPECT_NEAR(scale(), 1.2f, 1e-3f);
    animation.Stop();
    // No frame runs before the scale is checked, so Rewind has to apply the first pose itself.
    animation.Rewind();
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_FLOAT_EQ(scale(), 1.f) << "rewound, it shows its first pose";
    Frames(10);
    EXPECT_FLOAT_EQ(scale(), 1.f) << "stopped, it stays";

    ASSERT_TRUE(animation.Play("Shrink"));
    Frames(30);
    EXPECT_TRUE(animation.IsPlaying("Shrink"));
    EXPECT_FALSE(animation.IsPlaying("Wobble"));
    EXPECT_NEAR(scale(), 0.5f, 1e-3f);

    EXPECT_FALSE(animation.Play("Missing"));
    label.SetActive(false);
    EXPECT_FALSE(animation.isPlaying()) << "switched off, it stops";
    EXPECT_FALSE(animation.Play());
    // One for each of the two refused calls to Play: the unknown name, and playing while switched
    // off.
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace Engine::MediaTesting
