/*
 * Plays sequences frame by frame and checks when their members and callbacks run, in which order,
 * and which values they leave behind. The fixture builds members and callbacks that write a line
 * with the current step number into a shared log, so a whole timeline can be compared as one list
 * of strings. Step advances that number together with the runtime, while tests that look at values
 * alone use the inherited Seconds and Frames. Other tests cover loops, early completion, nesting,
 * killed members, and the layouts and late changes that a sequence refuses.
 */
#include "TweenTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace {

using Tween::Ease;
using Tween::LoopType;

class SequenceTest : public TweenTests::TweenTest {
protected:
    // A linear tween of its own value that logs its start and end with the time they happened.
    Tween::TweenHandle Logged(const std::string& name, float duration, float* value = nullptr) {
        // Both lambdas hold this shared pointer, so the fallback value lives as long as the tween
        // does. A caller's own float is not kept alive and must outlast the tween.
        auto own = std::make_shared<float>(0.f);
        float* target = value != nullptr ? value : own.get();
        return Tween::DoFloat([target, own] { return *target; },
                              [this, name, target, own](float v) {
                                  // The setter's first call marks the start. The flag is kept by
                                  // name, so two members of one test need different names or the
                                  // second start goes unlogged.
                                  if (!started_[name]) log_.push_back(name + " starts at " + Now());
                                  started_[name] = true;
                                  *target = v;
                              },
                              1.f, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { log_.push_back(name + " ends at " + Now()); });
    }
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { log_.push_back(name + " at " + Now()); };
    }
    std::string Now() const { return std::to_string(elapsed_); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted up before the frame runs, so anything logged during the frame carries that
            // frame's number.
            elapsed_ += 1;  // in steps of 0.125 s
            Frames(1);
        }
    }

    std::vector<std::string> log_;
    std::map<std::string, bool> started_;
    int elapsed_ = 0;
};

TEST_F(SequenceTest, AppendJoinInsertCallbacksAndIntervalsRunOnTheirTimeline) {
    // Timeline in steps of 0.125 s: a callback at 0, A [0, 4], B beside A [0, 2], a callback at 4,
    // an interval to 6, C [6, 8], D inserted at 1 [1, 3]; then everything is shifted by a prepended
    // interval of 2 steps. Step n shows the timeline at time n.
    auto sequence = Tween::NewSequence()
                        .AppendCallback(Mark("first"))
                        .Append(Logged("A", 0.5f))
                        .Join(Logged("B", 0.25f))
                        .AppendCallback(Mark("after A"))
                        .AppendInterval(0.25f)
                        .Append(Logged("C", 0.25f))
                        .Insert(0.125f, Logged("D", 0.25f))
                        .PrependInterval(0.25f)
                        .OnComplete(Mark("sequence done"));
    // The last member ends at step 8 and the prepended interval adds 2, so 10 steps of 0.125 s
    // make 1.25 s. B and D lie beside A and add nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    // Two steps more than the sequence needs, so that a callback fired again after the end would
    // show up in the log.
    Step(12);
    // Each time is the planned one plus 2: D is inserted at 1 and so starts at 3 and ends at 5.
    // The comparison also fixes the order within a step: A ends before the callback appended after
    // it, and the sequence completes after its last member.
    const std::vector<std::string> expected = {
        "first at 2",  "A starts at 2", "B starts at 2", "D starts at 3", "B ends at 4",        "D ends at 5",
        "A ends at 6", "after A at 6",  "C starts at 8", "C ends at 10",  "sequence done at 10",
    };
    EXPECT_EQ(log_, expected);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, TweensOfOneValueTakeTheirStartWhenTheirTurnComes) {
    float x = 0.f;
    auto build = [&] {
        return Tween::NewSequence()
            .Append(Tween::DoFloat([&] { return x; }, [&](float v) { x = v; }, 5.f, 0.5f).SetEase(Ease::Linear))
            .Append(Tween::DoFloat([&] { return x; }, [&](float v) { x = v; }, 10.f, 0.5f).SetEase(Ease::Linear));
    };
    // The returned handle is dropped; the sequence plays on without it.
    build();
    // The first tween takes 0.5 s to bring x to 5. The second reads that 5 as its start and is
    // half-way at 0.75 s: 5 + 5 * 0.5 = 7.5. A start read while building would be 0 and give 5.
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(x, 10.f);

    // One long frame across both: the first ends before the second starts.
    x = 0.f;
    build();
    runtime.RunFrame(2.f);
    EXPECT_FLOAT_EQ(x, 10.f);
}

TEST_F(SequenceTest, LoopsReplayTheTimelineAndYoyoPlaysItBackwards) {
    float x = 0.f;
    int marks = 0;
    int starts = 0;
    auto restart = Tween::NewSequence()
                       .InsertCallback(0.f, [&] { ++starts; })
                       .Append(Tween::DoFloat([&] { return x; }, [&](float v) { x = v; }, 4.f, 0.5f).SetEase(Ease::Linear))
                       .AppendCallback([&] { ++marks; })
                       .AppendInterval(0.5f)
                       .SetLoops(3);
    Frames(1);
    EXPECT_EQ(starts, 1) << "a callback at time 0 fires in the first step";
    // One frame has already run, so a step is taken off to land on 1.25 s in total. A pass lasts 1
    // s, tween plus interval, which puts this 0.25 s into the second pass.
    Seconds(1.25f - TweenTests::kStep);
    // x stood at 4 when the second pass began. Had the start been read again, the tween would have
    // run from 4 to 4; the start of 0 is kept, and half of the way gives 2.
    EXPECT_FLOAT_EQ(x, 2.f) << "the second pass starts from the start value again";
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(starts, 2);
    Seconds(1.75f);
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(starts, 3);
    EXPECT_FLOAT_EQ(x, 4.f);
    EXPECT_FALSE(restart.IsActive());

    float y = 0.f;
    Tween::NewSequence()
        .Append(Tween::DoFloat([&] { return y; }, [&](float v) { y = v; }, 4.f, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::DoFloat([&] { return y; }, [&](float v) { y = v; }, 8.f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(y, 8.f);
    // The forward pass takes 1 s, so 1.25 s is time 0.75 on the way back, half-way through the
    // second tween: between 4 and 8, at 6. At 1.75 s the timeline is at 0.25, where the first
    // tween gives 2.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(y, 6.f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(y, 2.f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(y, 0.f);
}

TEST_F(SequenceTest, CompletingASequenceRunsEverythingLeftInOrder) {
    float a = 0.f;
    float b = 0.f;
    auto sequence = Tween::NewSequence()
                        .Append(Logged("A", 1.f, &a))
                        .AppendCallback(Mark("middle"))
                        .Append(Logged("B", 1.f, &b))
                        .SetDelay(0.5f);
    Step(6);  // 0.25 s into A
    // Runs the rest inside this call with no frame in between, which is why the remaining entries
    // below all carry step 6. A starts at 4 because the delay of 0.5 s is four steps.
    sequence.Complete();
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    const std::vector<std::string> expected = {"A starts at 4", "A ends at 6", "middle at 6", "B starts at 6", "B ends at 6"};
    EXPECT_EQ(log_, expected);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndKilledMembers) {
    Engine::SceneObject& owner = MakeObject();
    float a = 0.f;
    float b = 0.f;
    float c = 0.f;
    // The first member alone has a target, so the kill by owner below can reach into the nested
    // sequence and must leave its neighbour b playing.
    auto inner = Tween::NewSequence()
                     .Append(Tween::DoValue(0.f, 1.f, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear).SetTarget(owner))
                     .Append(Tween::DoValue(0.f, 1.f, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear));
    auto outer = Tween::NewSequence().Append(inner).Append(Tween::DoValue(0.f, 1.f, 0.5f, [&](float v) { c = v; }));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    // The outer sequence alone is counted; the inner one and the members belong to it.
    EXPECT_EQ(Tween::Manager().ActiveCount(), 1u);
    Seconds(0.25f);
    EXPECT_TRUE(Tween::IsTweening(owner));
    // The member is found although it sits two levels down. It is half-way through its 0.5 s, so a
    // stays at 0.5.
    EXPECT_EQ(Tween::Kill(owner), 1);
    EXPECT_FALSE(Tween::IsTweening(owner));
    EXPECT_TRUE(outer.IsActive());
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(a, 0.5f) << "a killed member is left alone";
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_FLOAT_EQ(c, 1.f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, ALayoutIsFixedOnceItPlays) {
    auto endless = Tween::DoValue(0.f, 1.f, 1.f, [](float) {}).SetLoops(-1);
    // An endless member has no end, so nothing could be placed after it.
    EXPECT_THROW(Tween::NewSequence().Append(endless), std::invalid_argument);

    auto member = Tween::DoValue(0.f, 1.f, 1.f, [](float) {});
    auto first = Tween::NewSequence().Append(member);
    EXPECT_THROW(Tween::NewSequence().Append(member), std::logic_error) << "already in a sequence";
    EXPECT_THROW(member.SetDelay(1.f), std::logic_error);
    EXPECT_THROW(first.Append(first), std::invalid_argument);

    auto started = Tween::DoValue(0.f, 1.f, 1.f, [](float) {});
    // This frame steps both the free tween and the first sequence, which is what makes the next
    // three calls too late.
    Frames(1);
    EXPECT_THROW(Tween::NewSequence().Append(started), std::logic_error);
    EXPECT_THROW(first.AppendInterval(1.f), std::logic_error);
    EXPECT_THROW(first.AppendCallback([] {}), std::logic_error);

    auto ended = Tween::DoValue(0.f, 1.f, 1.f, [](float) {});
    ended.Kill();
    EXPECT_THROW(Tween::NewSequence().Append(ended), std::invalid_argument);
    EXPECT_THROW(Tween::NewSequence().Insert(-1.f, Tween::DoValue(0.f, 1.f, 1.f, [](float) {})), std::invalid_argument);
    // A default-made Sequence has no timeline behind it, unlike one from NewSequence, and adding
    // to it throws.
    EXPECT_THROW(Tween::Sequence().Append(Tween::DoValue(0.f, 1.f, 1.f, [](float) {})), std::logic_error);
}

TEST_F(SequenceTest, MembersArePlayedByTheirSequence) {
    float x = 0.f;
    auto member = Tween::DoValue(0.f, 1.f, 1.f, [&](float v) { x = v; }).SetEase(Ease::Linear);
    auto sequence = Tween::NewSequence().Append(member);
    member.Pause();  // ignored with a warning
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // A member reports the state of its sequence: it still plays after its own ignored Pause,
    // stops when the sequence pauses, and ends when the sequence is killed.
    EXPECT_TRUE(member.IsPlaying());
    sequence.Pause();
    EXPECT_FALSE(member.IsPlaying());
    sequence.Kill();
    EXPECT_FALSE(member.IsActive());
}

}  // namespace
