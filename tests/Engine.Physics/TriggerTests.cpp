/*
 * Checks the enter, stay and exit events that a trigger collider and the objects meeting it
 * receive. Mover builds a sphere that a Walker pushes along x in fixed steps, Volume builds a
 * trigger box, and Listen attaches a TriggerLog that writes what it hears into the fixture's one
 * log. Tests run some steps, often disable or destroy a party in between, and compare the log line
 * by line, so the order of delivery is checked too.
 */
#include <Engine/Log.h>
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace Engine;
using namespace PhysicsTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes "<who> Enter <other>" and so on, with the physics step it happened in.
struct TriggerLog : Behaviour {
    // Has to be set before the first event, since Write does not check it; Listen does this.
    std::vector<std::string>* log = nullptr;
    std::string who;
    // A pointer rather than a copy, so that a line carries the count at the moment of the event.
    // Null leaves the suffix out.
    const int* step = nullptr;
    void Write(const char* what, Collider& other) {
        log->push_back(who + " " + what + " " + other.sceneObject().name() +
                       (step ? " @" + std::to_string(*step) : ""));
    }
    void OnTriggerEnter(Collider& other) override { Write("Enter", other); }
    void OnTriggerStay(Collider& other) override { Write("Stay", other); }
    void OnTriggerExit(Collider& other) override { Write("Exit", other); }
};

// Moves its object along x in every fixed step, the way an animated (kinematic) character moves.
struct Walker : Behaviour {
    float stepLength = 0.25f;
    // Must be set before the first fixed step, as FixedUpdate increments through it unchecked.
    // With a stepLength of 0 the object stays put but steps are still counted.
    int* steps = nullptr;
    // Runs ahead of the events of the same step: one logged at step 15 already sees x = 15 * 0.25
    // = 3.75.
    void FixedUpdate() override {
        transform().SetPosition(transform().position() + Vector3(stepLength, 0, 0));
        ++*steps;
    }
};

struct TriggerTest : PhysicsTest {
    std::vector<std::string> log;
    int step = 0;

    // Returns the component so that a caller can go on to disable it. One object may carry several
    // listeners, told apart by who.
    TriggerLog& Listen(SceneObject& object, const std::string& who, bool withStep = false) {
        auto& l = object.AddComponent<TriggerLog>();
        l.log = &log;
        l.who = who;
        l.step = withStep ? &step : nullptr;
        return l;
    }
    // By default the box spans x from 4 to 6, ahead of a Mover that starts at the origin.
    BoxCollider& Volume(Vector3 position = Vector3(5, 0, 0)) {
        auto& v = Box("volume", position, Vector3(2));
        v.SetIsTrigger(true);
        return v;
    }
    // A sphere of radius 0.5 at the origin, walking +x by 0.25 per step.
    SceneObject& Mover(bool withBody = true, bool kinematic = true) {
        SceneObject& o = Object("mover");
        o.AddComponent<SphereCollider>().SetRadius(0.5f);
        if (withBody) o.AddComponent<Rigidbody>().SetIsKinematic(kinematic);
        o.AddComponent<Walker>().steps = &step;
        return o;
    }
};

TEST_F(TriggerTest, EnterStayExitAsABodyWalksThroughATriggerBox) {
    Listen(Volume().sceneObject(), "volume", true);
    Listen(Mover(), "mover");
    // Thirty steps end at x = 7.5, past the exit. At x = 3.5 (step 14) and 6.5 (step 26) the
    // sphere just touches a face, which does not count as overlap.
    Steps(30);
    // The sphere overlaps the volume (x from 4 to 6) while its centre is strictly between 3.5 and
    // 6.5: after steps 15 (x = 3.75) to 25 (x = 6.25).
    std::vector<std::string> expected{"volume Enter mover @15", "mover Enter volume"};
    for (int s = 16; s <= 25; ++s) {
        expected.push_back("volume Stay mover @" + std::to_string(s));
        expected.push_back("mover Stay volume");
    }
    expected.push_back("volume Exit mover @26");
    expected.push_back("mover Exit volume");
    EXPECT_EQ(log, expected);
}

TEST_F(TriggerTest, ASimulatedBodyTriggersToo) {
    Listen(Volume().sceneObject(), "volume");
    SceneObject& ball = Object("ball");
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    // The ball overlaps the box over 3 units of its path, about six steps, so it cannot jump
    // across, and 20 steps carry it to about x = 10.
    body.SetVelocity(Vector3(25, 0, 0));  // half a unit per step
    Steps(20);
    ASSERT_FALSE(log.empty());
    // Checking just the ends of the log leaves the exact steps of a simulated body open.
    EXPECT_EQ(log.front(), "volume Enter ball");
    EXPECT_EQ(log.back(), "volume Exit ball");
}

TEST_F(TriggerTest, NoEventsWithoutABodyOrWithoutATrigger) {
    Listen(Volume().sceneObject(), "volume");
    Listen(Mover(/*withBody=*/false), "mover");
    // A body passing a solid (non-trigger) box makes no trigger events either.
    Listen(Box("solid", Vector3(5, 3, 0), Vector3(2)).sceneObject(), "solid");
    // The same walk three units higher, through the solid box. Both walkers add to step, which
    // runs at double pace here; no listener in this test writes it.
    SceneObject& upper = Object("upper", Vector3(0, 3, 0));
    upper.AddComponent<SphereCollider>();
    upper.AddComponent<Rigidbody>().SetIsKinematic(true);
    upper.AddComponent<Walker>().steps = &step;
    Steps(40);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TriggerTest, BodyWithCollisionDetectionOffMakesNoEvents) {
    Listen(Volume().sceneObject(), "volume");
    SceneObject& mover = Mover();
    mover.GetComponent<Rigidbody>()->SetDetectCollisions(false);
    Steps(40);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TriggerTest, DisablingTheTriggerEndsThePairAndEnablingStartsItAgain) {
    auto& volume = Volume(Vector3(0.f));
    Listen(volume.sceneObject(), "volume");
    SceneObject& mover = Mover();
    // Without movement the two overlap from the first step on, so changes in the log come from the
    // switches alone.
    mover.GetComponent<Walker>()->stepLength = 0.f;
    Listen(mover, "mover");
    Steps(2);
    EXPECT_THAT(log, ElementsAre("volume Enter mover", "mover Enter volume", "volume Stay mover",
                                 "mover Stay volume"));
    log.clear();
    volume.SetEnabled(false);
    // Three steps yet one exit per listener: an ended pair is not reported again.
    Steps(3);
    // The volume's own listener is enabled and hears of the end too.
    EXPECT_THAT(log, ElementsAre("volume Exit mover", "mover Exit volume"));
    log.clear();
    volume.SetEnabled(true);
    Steps(1);
    EXPECT_THAT(log, ElementsAre("volume Enter mover", "mover Enter volume"));
}

TEST_F(TriggerTest, DeactivatingTheMoverEndsThePairForTheTriggerOnly) {
    Listen(Volume(Vector3(0.f)).sceneObject(), "volume");
    SceneObject& mover = Mover();
    mover.GetComponent<Walker>()->stepLength = 0.f;
    Listen(mover, "mover");
    Steps(1);
    log.clear();
    mover.SetActive(false);
    Steps(2);
    EXPECT_THAT(log, ElementsAre("volume Exit mover"));  // the mover's behaviours are inactive
}

TEST_F(TriggerTest, DestroyedMoverEndsThePairSilently) {
    Listen(Volume(Vector3(0.f)).sceneObject(), "volume");
    SceneObject& mover = Mover();
    mover.GetComponent<Walker>()->stepLength = 0.f;
    Steps(1);
    log.clear();
    // The object lives through the next step, which gives the one stay. After that the pair is
    // dropped without an exit, unlike the pair of a mover that is deactivated.
    Destroy(mover);
    Steps(3);
    // Destruction takes effect at the end of the frame, after that frame's step.
    EXPECT_THAT(log, ElementsAre("volume Stay mover"));
}

TEST_F(TriggerTest, EventsReachTheBodysObjectAndSkipDisabledBehaviours) {
    Listen(Volume().sceneObject(), "volume");
    // Body and collider sit on different objects: the event goes to the hand, which has the
    // collider, and also to the character, which has the body. The volume is told of the hand, not
    // of the character.
    SceneObject& character = Object("character");
    character.AddComponent<Rigidbody>().SetIsKinematic(true);
    character.AddComponent<Walker>().steps = &step;
    Listen(character, "character");
    SceneObject& hand = character.CreateChild("hand");
    hand.AddComponent<SphereCollider>().SetRadius(0.5f);
    Listen(hand, "hand");
    Listen(hand, "sleeping").SetEnabled(false);
    Steps(16);
    EXPECT_THAT(log, ElementsAre("volume Enter hand", "hand Enter volume", "character Enter volume"));
}

TEST_F(TriggerTest, ListenerMayDisableAndDestroyDuringDelivery) {
    struct Breaker : Behaviour {
        int enters = 0;
        void OnTriggerEnter(Collider& other) override {
            ++enters;
            // The collider goes off at once while Destroy waits for the end of the frame, so the
            // object is still there when the mover's own listener is called.
            other.SetEnabled(false);
            Destroy(other.sceneObject());
        }
    };
    auto& breaker = Volume(Vector3(0.f)).sceneObject().AddComponent<Breaker>();
    SceneObject& mover = Mover();
    mover.GetComponent<Walker>()->stepLength = 0.f;
    Listen(mover, "mover");
    Steps(3);
    EXPECT_EQ(breaker.enters, 1);
    // The mover still hears of the enter of this step; once its collider is off the pair ends.
    EXPECT_THAT(log, ElementsAre("mover Enter volume"));
}

TEST_F(TriggerTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    struct Throws : Behaviour {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("door jammed"); }
        // Not a std::exception, so there is no message to take over and the log says unknown
        // error.
        void OnTriggerExit(Collider&) override { throw 42; }
    };
    std::vector<std::string> errors;
    const int listener = Log::AddListener([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Exception) errors.push_back(message);
    });
    auto& volume = Volume(Vector3(0.f));
    volume.sceneObject().AddComponent<Throws>();
    Listen(volume.sceneObject(), "volume");  // after the thrower on the same object
    SceneObject& mover = Mover();
    mover.GetComponent<Walker>()->stepLength = 0.f;
    Listen(mover, "mover");
    Steps(2);
    volume.SetEnabled(false);
    Steps(1);
    // The lambda refers to the local errors, so it must be removed before that vector goes out of
    // scope.
    Log::RemoveListener(listener);
    EXPECT_THAT(log, ElementsAre("volume Enter mover", "mover Enter volume", "volume Stay mover",
                                 "mover Stay volume", "volume Exit mover", "mover Exit volume"));
    EXPECT_THAT(errors, ElementsAre("Exception in OnTriggerEnter of volume: door jammed",
                                    "Exception in OnTriggerExit of volume: unknown error"));
    EXPECT_FALSE(Physics::World::Current().colliderCount() == 0);
}

TEST_F(TriggerTest, TaggedOtherColliderCanBeChecked) {
    struct PlayerOnly : Behaviour {
        int players = 0;
        // The tag is set on the object and asked for through its collider.
        void OnTriggerEnter(Collider& other) override { players += other.CompareTag("Player") ? 1 : 0; }
    };
    auto& filter = Volume().sceneObject().AddComponent<PlayerOnly>();
    SceneObject& mover = Mover();
    mover.SetTag("Player");
    Object("other-mover", Vector3(0, 0.2f, 0)).AddComponent<SphereCollider>();
    Steps(30);
    EXPECT_EQ(filter.players, 1);
}

}  // namespace
