// The memory of scene objects and components is kept when they go and used again for the next ones:
// what is made in it must be wholly new, what held it must read as destroyed, and the kept memory
// must stay bounded and go back to the heap when its thread ends.

#include "Recorder.h"

#include <Engine/BlockCache.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using ::testing::ElementsAre;
using namespace Engine;

namespace {

// Runs a check on a thread of its own, whose cache starts empty.
template <class F>
void OnFreshThread(F check) {
    std::thread(check).join();
}

TEST(BlockCacheTest, BlocksAreTakenAgainInTheOrderGivenAndOnlyForSizesOfTheirClass) {
    OnFreshThread([] {
        void* first = BlockCache::Take(40);
        void* second = BlockCache::Take(48);
        BlockCache::Give(first, 40);
        BlockCache::Give(second, 48);
        EXPECT_EQ(BlockCache::keptBlocks(), 2u);
        EXPECT_EQ(BlockCache::keptBytes(), 88u);
        void* larger = BlockCache::Take(49);  // the next class up
        EXPECT_NE(larger, first);
        EXPECT_NE(larger, second);
        EXPECT_EQ(BlockCache::Take(33), first);  // the same class of 8 bytes, oldest first
        EXPECT_EQ(BlockCache::Take(48), second);
        EXPECT_EQ(BlockCache::keptBlocks(), 0u);
        BlockCache::Give(first, 33);
        BlockCache::Give(second, 48);
        BlockCache::Give(larger, 49);

        // Large blocks are not kept.
        BlockCache::Give(BlockCache::Take(4096), 4096);
        EXPECT_EQ(BlockCache::keptBlocks(), 3u);
    });
}

TEST(BlockCacheTest, WhatAThreadKeepsIsBounded) {
    // 32 MB given back in blocks of the largest kept class.
    std::vector<void*> blocks;
    for (int i = 0; i < 65536; ++i) blocks.push_back(BlockCache::Take(512));
    for (void* b : blocks) BlockCache::Give(b, 512);
    EXPECT_LT(BlockCache::keptBytes(), std::size_t{32} << 20);
    EXPECT_GT(BlockCache::keptBytes(), std::size_t{1} << 20);
}

// Run under LeakSanitizer, this fails if the blocks kept by the thread outlive it.
TEST(BlockCacheTest, BlocksGivenBackOnAnotherThreadAreKeptThereUntilItEnds) {
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(BlockCache::Take(64));
    const std::size_t keptHere = BlockCache::keptBlocks();
    std::size_t keptThere = 0;
    std::thread([&] {
        for (void* b : blocks) BlockCache::Give(b, 64);
        keptThere = BlockCache::keptBlocks();
    }).join();
    EXPECT_EQ(keptThere, 100u);
    EXPECT_EQ(BlockCache::keptBlocks(), keptHere);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(BlockCacheTest, AKeptBlockCannotBeTouchedUntilItIsTakenAgain) {
    OnFreshThread([] {
        auto* first = static_cast<char*>(BlockCache::Take(96));
        auto* second = static_cast<char*>(BlockCache::Take(96));
        BlockCache::Give(first, 96);
        BlockCache::Give(second, 96);  // links itself behind the first, which stays poisoned
        EXPECT_TRUE(__asan_address_is_poisoned(first));
        EXPECT_TRUE(__asan_address_is_poisoned(first + 95));
        EXPECT_TRUE(__asan_address_is_poisoned(second));
        auto* again = static_cast<char*>(BlockCache::Take(96));
        ASSERT_EQ(again, first);
        EXPECT_EQ(__asan_region_is_poisoned(again, 96), nullptr);
        EXPECT_TRUE(__asan_address_is_poisoned(second));
        BlockCache::Give(again, 96);
    });
}
#endif

struct ReusedMemoryTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the runtime, whose shutdown still calls hooks
};

// On a thread of its own, so that the memory of what goes is the first to be used again.
TEST_F(ReusedMemoryTest, AnObjectMadeWhereADestroyedOneWasIsWhollyNew) {
    OnFreshThread([this] {
        Runtime runtime;
        Scene& scene = runtime.scenes().persistentScene();
        const auto frame = [&runtime] { runtime.RunFrame(1.f / 60); };
        SceneObject& old = scene.CreateObject("old");
        old.SetTag("Player");
        const void* childAddress = &old.CreateChild("child");
        old.AddComponent<Recorder>(&journal, "old");
        frame();
        Ref<SceneObject> oldRef(old);
        Ref<Recorder> oldRecorder(old.GetComponent<Recorder>());
        const void* oldAddress = &old;
        const void* oldRecorderAddress = oldRecorder.Get();
        old.SetActive(false);
        Destroy(old);
        frame();
        ASSERT_FALSE(oldRef);
        journal.clear();

        SceneObject& fresh = scene.CreateObject("fresh");
        const void* freshAddress = &fresh;
        ASSERT_TRUE(freshAddress == oldAddress || freshAddress == childAddress)
            << "the memory of an object that went is used again";
        auto& recorder = fresh.AddComponent<Recorder>(&journal, "fresh");
        ASSERT_EQ(static_cast<const void*>(&recorder), oldRecorderAddress);

        EXPECT_EQ(fresh.name(), "fresh");
        EXPECT_EQ(fresh.tag(), "Untagged");
        EXPECT_TRUE(fresh.activeSelf());
        EXPECT_EQ(fresh.parent(), nullptr);
        EXPECT_TRUE(fresh.children().empty());
        EXPECT_EQ(fresh.components().size(), 1u);
        // Handles to what went still read as gone, and never as what came in its place.
        EXPECT_FALSE(oldRef);
        EXPECT_FALSE(oldRecorder);
        EXPECT_NE(Ref<SceneObject>(fresh), oldRef);
        // The new behaviour has a life of its own from the start.
        frame();
        EXPECT_THAT(journal, ElementsAre("fresh.Awake", "fresh.OnEnable", "fresh.Start", "fresh.Update",
                                         "fresh.LateUpdate"));
        EXPECT_THAT(runtime.FindObjectsOfType<Recorder>(), ElementsAre(&recorder));
    });
}

// Hooks of an unloading scene's objects may change its roots: every root that is in the scene when
// its turn comes has its hooks run, and one taken out of the scene is left alone.
TEST_F(ReusedMemoryTest, UnloadRunsTheHooksOfTheRootsThatAreThereWhenTheirTurnComes) {
    Runtime runtime;
    Scene& scene = runtime.scenes().persistentScene();
    const auto frame = [&runtime] { runtime.RunFrame(1.f / 60); };
    struct Mover : Behaviour {
        std::vector<std::string>* journal = nullptr;
        void OnDestroy() override {
            journal->push_back("mover.OnDestroy");
            Scene& own = *sceneObject().scene();
            // Saves the root after it and adds one at the end.
            Runtime::Current().scenes().DontDestroyOnLoad(*own.roots()[1]);
            own.CreateObject("late").AddComponent<Recorder>(journal, "late");
        }
    };
    runtime.scenes().Register("S", [this](Scene& s) {
        s.CreateObject("mover").AddComponent<Mover>().journal = &journal;
        s.CreateObject("saved").AddComponent<Recorder>(&journal, "saved");
        s.CreateObject("last").AddComponent<Recorder>(&journal, "last");
    });
    runtime.scenes().LoadSceneAsync("S");
    frame();
    journal.clear();
    runtime.scenes().UnloadSceneAsync("S");
    frame();
    EXPECT_THAT(journal, ElementsAre("mover.OnDestroy", "late.Awake", "late.OnEnable", "last.OnDisable",
                                     "last.OnDestroy", "late.OnDisable", "late.OnDestroy", "saved.Update",
                                     "saved.LateUpdate"));
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0]->name(), "saved");
}

}  // namespace
