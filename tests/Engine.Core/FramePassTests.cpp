// The frame visits each behaviour only in the passes its type takes part in, keeps creation order
// within a pass, and lists behaviours by type; world poses are cached and must follow every change
// above them.

#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "Recorder.h"

using ::testing::ElementsAre;
using namespace Engine;

namespace {

constexpr float kFrame = 1.f / 60;

struct Quiet : Behaviour {};  // takes part in no pass
struct LateOnly : Behaviour {
    std::vector<std::string>* journal = nullptr;
    void LateUpdate() override {
        // The pointer may stay null, so a test can add this type just to look it up, without a
        // journal.
        if (journal != nullptr) journal->push_back("late");
    }
};
struct LateOnlyChild : LateOnly {};  // inherits the pass of its base
struct Updating : Behaviour {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // No null check here, unlike LateOnly: the journal must be set before the first frame in which
    // this behaviour is enabled.
    void Update() override { journal->push_back(name); }
};
// Switches another behaviour on from its own Update.
struct Enabler : Updating {
    Behaviour* target = nullptr;
    // Writes its own entry first, so whatever the target logs on being enabled comes after it. The
    // call repeats every frame, and the test below expects a single OnEnable from it.
    void Update() override {
        Updating::Update();
        if (target != nullptr) target->SetEnabled(true);
    }
};

// Needs no runtime and no instance: the passes are worked out from the type alone, as a bit mask.
// A type without overrides gives 0, an override inherited from a base counts as the type's own,
// and several passes are combined with OR.
TEST(BehaviourPasses, ATypeTakesPartInExactlyThePassesItOverrides) {
    EXPECT_EQ(Behaviour::PassesOf<Quiet>(), 0u);
    EXPECT_EQ(Behaviour::PassesOf<LateOnly>(), Behaviour::PassLateUpdate);
    EXPECT_EQ(Behaviour::PassesOf<LateOnlyChild>(), Behaviour::PassLateUpdate);
    EXPECT_EQ(Behaviour::PassesOf<Recorder>(), Behaviour::PassUpdate | Behaviour::PassLateUpdate);
}

struct FramePassTest : ::testing::Test {
    // Has to be declared before the runtime so that it outlives it; behaviours hold a pointer to
    // it.
    std::vector<std::string> journal;
    Runtime runtime;
    // Bound to the runtime above, so it must stay below it. The persistent scene is there from the
    // start, which spares these tests a load and a frame.
    Scene& scene = runtime.scenes().persistentScene();
    Updating& AddUpdating(const std::string& name, bool enabled = true) {
        auto& b = scene.CreateObject(name).AddComponent<Updating>();
        b.journal = &journal;
        b.name = name;
        // AddComponent hands back an enabled behaviour, so a disabled one is switched off here,
        // before any frame could start or update it.
        b.SetEnabled(enabled);
        return b;
    }
};

TEST_F(FramePassTest, UpdatesRunInCreationOrderWhateverTheOrderOfEnabling) {
    Updating& a = AddUpdating("a", false);
    AddUpdating("b");
    Updating& c = AddUpdating("c", false);
    // Enabled in the reverse of creation order, with b enabled all along. A list kept in order of
    // enabling would give b, c, a.
    c.SetEnabled(true);
    a.SetEnabled(true);
    runtime.RunFrame(kFrame);
    EXPECT_THAT(journal, ElementsAre("a", "b", "c"));
}

TEST_F(FramePassTest, ABehaviourEnabledDuringAnUpdateStartsAndUpdatesFromTheNextFrame) {
    auto& enabler = scene.CreateObject("enabler").AddComponent<Enabler>();
    enabler.journal = &journal;
    enabler.name = "enabler";
    SceneObject& later = scene.CreateObject("later");
    auto& recorder = later.AddComponent<Recorder>(&journal, "later");
    recorder.SetEnabled(false);
    enabler.target = &recorder;
    // Drops what the recorder wrote while it was added and disabled, leaving only what the two
    // frames cause.
    journal.clear();
    runtime.RunFrame(kFrame);
    runtime.RunFrame(kFrame);
    // The first frame gives "enabler" and "later.OnEnable", with no late update although that pass
    // was still to come. The second begins with "later.Start", before any update, and then runs
    // the passes in creation order.
    EXPECT_THAT(journal, ElementsAre("enabler", "later.OnEnable", "later.Start", "enabler", "later.Update",
                                     "later.LateUpdate"));
}

TEST_F(FramePassTest, ABehaviourOfAPassOnlyIsCalledThereAndAQuietOneStillStartsAndIsFound) {
    SceneObject& object = scene.CreateObject("o");
    auto& late = object.AddComponent<LateOnlyChild>();
    late.journal = &journal;
    auto& quiet = object.AddComponent<Quiet>();
    runtime.RunFrame(kFrame);
    EXPECT_THAT(journal, ElementsAre("late"));
    // Start does not depend on the passes: a behaviour that overrides none of them is still
    // started by the frame.
    EXPECT_TRUE(quiet.started());
    EXPECT_EQ(runtime.FindObjectOfType<Quiet>(), &quiet);
}

TEST_F(FramePassTest, FindObjectsOfTypeListsEveryTypeDerivedFromTheOneAskedForInCreationOrder) {
    SceneObject& first = scene.CreateObject("first");
    auto& a = first.AddComponent<LateOnlyChild>();
    auto& b = first.AddComponent<LateOnly>();
    first.AddComponent<Quiet>();
    auto& c = scene.CreateObject("second").AddComponent<LateOnlyChild>();
    // The result mixes the base type and the derived one, in the order the components were added,
    // across both objects. Quiet is left out because it does not derive from LateOnly.
    EXPECT_THAT(runtime.FindObjectsOfType<LateOnly>(), ElementsAre(&a, &b, &c));
    b.SetEnabled(false);
    EXPECT_THAT(runtime.FindObjectsOfType<LateOnly>(), ElementsAre(&a, &c));
    EXPECT_THAT(runtime.FindObjectsOfType<LateOnly>(true), ElementsAre(&a, &b, &c));
    // Destroys the component alone, at the end of the next frame. Its object stays, so b, the
    // Quiet and c make up the count of 3 below.
    Destroy(a);
    runtime.RunFrame(kFrame);
    EXPECT_THAT(runtime.FindObjectsOfType<LateOnly>(true), ElementsAre(&b, &c));
    EXPECT_EQ(runtime.behaviourCount(), 3u);
}

TEST_F(FramePassTest, ManyBehavioursLeaveInAnyOrderAndTheRestKeepTheirOrder) {
    std::vector<Updating*> all;
    for (int i = 0; i < 20; ++i) all.push_back(&AddUpdating(std::to_string(i)));
    // Takes out 0, 3, 6 and so on up to 18: seven objects from the front, middle and back, leaving
    // 13. Their pointers in the list dangle after the next frame and must not be used again.
    for (int i = 0; i < 20; i += 3) Destroy(all[static_cast<std::size_t>(i)]->sceneObject());
    runtime.RunFrame(kFrame);  // they still update in the frame they are destroyed in
    journal.clear();
    runtime.RunFrame(kFrame);
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        if (i % 3 != 0) expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(runtime.behaviourCount(), expected.size());
}

TEST_F(FramePassTest, AFrameHookRemovedByAnotherOfItsStageIsNotCalledAfterwards) {
    int second = -1;
    int calls = 0;
    // Captures the id by reference, because the hook to remove is added only on the next line.
    // Being added first, this one runs first, so the removal happens while the stage is already
    // being worked through. In the second frame it asks again for an id that is gone.
    runtime.AddFrameHook(FrameStage::Rendering, [&] { runtime.RemoveFrameHook(second); });
    second = runtime.AddFrameHook(FrameStage::Rendering, [&] { ++calls; });
    runtime.RunFrame(kFrame);
    runtime.RunFrame(kFrame);
    EXPECT_EQ(calls, 0);
}

// World poses against the product of the local matrices, after each kind of change above.
TEST_F(FramePassTest, CachedWorldPosesFollowEveryChangeAboveThem) {
    SceneObject& root = scene.CreateObject("root");
    SceneObject& middle = root.CreateChild("middle");
    SceneObject& leaf = middle.CreateChild("leaf");
    SceneObject& other = scene.CreateObject("other");
    leaf.transform().SetLocalPosition({1.f, 2.f, 3.f});
    // Translation times rotation times scale: with column vectors the scale applies first and the
    // translation last.
    const auto local = [](const Transform& t) {
        return glm::translate(Matrix4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(Matrix4(1.f), t.localScale());
    };
    // Carries the leaf's origin through freshly multiplied matrices and compares it with the
    // position the transform reports. Reading that position also gives the cache a chance to fill,
    // so the next change has something stale to expose; keep one check after every change.
    const auto expectFollows = [&](const char* after, const Matrix4& above) {
        const Vector3 expected = Vector3(above * local(leaf.transform()) * Vector4(0, 0, 0, 1));
        const Vector3 actual = leaf.transform().position();
        EXPECT_NEAR(glm::distance(actual, expected), 0.f, 1e-4f) << after;
    };
    // Before any change the leaf is at its local (1, 2, 3). Moving the root by 10 along x must
    // then give (11, 2, 3).
    expectFollows("nothing", local(root.transform()) * local(middle.transform()));
    root.transform().SetLocalPosition({10.f, 0.f, 0.f});
    expectFollows("the root moved", local(root.transform()) * local(middle.transform()));
    middle.transform().SetLocalRotation(FromEulerDegrees({0.f, 90.f, 0.f}));
    expectFollows("the middle turned", local(root.transform()) * local(middle.transform()));
    root.transform().SetLocalScale({2.f, 2.f, 2.f});
    expectFollows("the root grew", local(root.transform()) * local(middle.transform()));
    other.transform().SetLocalPosition({0.f, -5.f, 0.f});
    middle.transform().SetParent(&other.transform(), false);
    expectFollows("the middle changed parent", local(other.transform()) * local(middle.transform()));
    // The root is no longer above the leaf, so the expected product leaves it out and this move
    // must not reach the leaf.
    root.transform().SetLocalPosition({99.f, 0.f, 0.f});
    expectFollows("the old parent moved", local(other.transform()) * local(middle.transform()));
    // Goes through the world-space setter this time, which has to refresh the poses below it just
    // as the local one does.
    other.transform().SetPosition({0.f, 7.f, 0.f});
    expectFollows("the new parent moved", local(other.transform()) * local(middle.transform()));
}

}  // namespace
