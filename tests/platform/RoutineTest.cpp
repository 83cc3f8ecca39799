/*
 * Pins down in which frame each kind of wait resumes a routine, and what ends a routine early. The
 * routines append markers to a log or raise a counter, the tests start them on a component and
 * move time on with Step or RunFor, and the markers then show how far each one got. StartCoroutine
 * itself runs a routine up to its first wait, so the first marker is there before a frame has
 * passed. Timed checks leave a margin around the due moment, as frames need not land exactly on
 * it.
 */
#include "support/TestEngine.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
class Runner : public Behaviour {
    COMPONENT(Runner)
public:
    std::vector<std::string> log;
    Routine Scaled(float s) {
        log.push_back("scaled-begin");
        co_await WaitForSeconds{s};
        log.push_back("scaled-end");
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime{s};
        log.push_back("real-end");
    }
    Routine Child() {
        co_await NextFrame{};
        co_await NextFrame{};
        log.push_back("child-end");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent-end");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        log.push_back("eof");
    }
};

struct Fixture {
    // Must stay the first member: members are initialised in declaration order, and the Find below
    // needs the scene that this engine builds.
    TestEngine t{[](Scene&) { GameObject::Create("R")->AddComponent<Runner>(); }};
    Ref<Runner> runner = GameObject::Find("R")->GetComponent<Runner>();
    Runner& r() { return *runner; }
};
} // namespace

TEST(Routines, RunAtOnceUpToTheFirstWait) {
    Fixture f;
    f.r().StartCoroutine(f.r().Scaled(1.f));
    EXPECT_EQ(f.r().log, std::vector<std::string>{"scaled-begin"});
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroWhileRealWaitsRunOn) {
    Fixture f;
    Time::timeScale = 0.f;
    f.r().StartCoroutine(f.r().Scaled(0.5f));
    f.r().StartCoroutine(f.r().Real(0.5f));
    // One real second passes while scaled time stands still, so the real wait of 0.5 s ends and
    // the scaled one has not used up any of its time.
    f.t.RunFor(1.f);
    EXPECT_EQ(f.r().log, (std::vector<std::string>{"scaled-begin", "real-end"}));
    Time::timeScale = 1.f;
    f.t.RunFor(0.49f);
    EXPECT_EQ(f.r().log.size(), 2u);
    // 0.49 + 0.05 = 0.54 s of scaled time since the thaw, just past the 0.5 s asked for.
    f.t.RunFor(0.05f);
    EXPECT_EQ(f.r().log.back(), "scaled-end");
}

TEST(Routines, ZeroSecondWaitResumesNextFrame) {
    Fixture f;
    f.r().StartCoroutine(f.r().Scaled(0.f));
    EXPECT_EQ(f.r().log.size(), 1u);
    f.t.Step();
    EXPECT_EQ(f.r().log.back(), "scaled-end");
}

TEST(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
    Fixture f;
    f.r().StartCoroutine(f.r().Parent());
    // The first NextFrame was reached inside StartCoroutine, so this step only carries the child
    // on to its second one. The next step ends the child and resumes the parent within the same
    // frame.
    f.t.Step();
    EXPECT_TRUE(f.r().log.empty());
    f.t.Step();
    EXPECT_EQ(f.r().log, (std::vector<std::string>{"child-end", "parent-end"}));
}

TEST(Routines, EndOfFrameWaitResumesInTheSameFrame) {
    Fixture f;
    f.r().StartCoroutine(f.r().EndOfFrame());
    f.t.Step();
    EXPECT_EQ(f.r().log, std::vector<std::string>{"eof"});
}

TEST(Routines, StopOnDeactivationAndByHandleButNotOnComponentDisable) {
    Fixture f;
    Coroutine c = f.r().StartCoroutine(f.r().Scaled(0.1f));
    f.r().StopCoroutine(c);
    f.t.RunFor(0.2f);
    // Only "scaled-begin" was logged; 0.2 s is twice the wait, so a routine still alive would have
    // added its end.
    EXPECT_EQ(f.r().log.size(), 1u);

    f.r().log.clear();
    f.r().StartCoroutine(f.r().Scaled(0.1f));
    f.r().SetEnabled(false);
    f.t.RunFor(0.2f);
    EXPECT_EQ(f.r().log.back(), "scaled-end");

    f.r().log.clear();
    // Enabled again first, so that the deactivation below is the one thing that can stop the next
    // routine.
    f.r().SetEnabled(true);
    f.r().StartCoroutine(f.r().Scaled(0.1f));
    f.r().gameObject()->SetActive(false);
    // Reactivating does not bring the stopped routine back: the log keeps its begin marker alone.
    f.r().gameObject()->SetActive(true);
    f.t.RunFor(0.2f);
    EXPECT_EQ(f.r().log, std::vector<std::string>{"scaled-begin"});

    // Starting on an inactive object does nothing.
    f.r().gameObject()->SetActive(false);
    EXPECT_FALSE(f.r().StartCoroutine(f.r().Scaled(0.1f)));
}

TEST(Routines, InvokeCallsAfterScaledSeconds) {
    Fixture f;
    int calls = 0;
    f.r().Invoke([&] { ++calls; }, 0.5f);
    f.t.RunFor(0.45f);
    EXPECT_EQ(calls, 0);
    f.t.RunFor(0.1f);
    EXPECT_EQ(calls, 1);
}

// The pending calls are the owner's invokes only: cancelling them leaves its
// other routines running, and a fired call is no longer pending.
TEST(Routines, CancelInvokeStopsOnlyThePendingCalls) {
    Fixture f;
    int calls = 0;
    f.r().StartCoroutine(f.r().Scaled(0.5f));
    // A running routine does not count as an invoke, so this is false although Scaled is waiting.
    EXPECT_FALSE(f.r().IsInvoking());
    f.r().Invoke([&] { ++calls; }, 0.2f);
    f.r().Invoke([&] { calls += 10; }, 0.3f);
    EXPECT_TRUE(f.r().IsInvoking());
    // Between the two due times: the call at 0.2 s has fired and the one at 0.3 s is pending. Had
    // the latter run, calls would be 11.
    f.t.RunFor(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f.r().IsInvoking());
    f.r().CancelInvoke();
    EXPECT_FALSE(f.r().IsInvoking());
    // 0.25 + 0.3 = 0.55 s in total, past both the cancelled call's 0.3 s and the 0.5 s of the
    // routine that must survive the cancel.
    f.t.RunFor(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.r().log.back(), "scaled-end");
    f.r().Invoke([&] { ++calls; }, 0.f);
    f.t.RunFor(0.05f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(f.r().IsInvoking());
}

namespace {
class Waiter : public Behaviour {
    COMPONENT(Waiter)
public:
    bool go = false;
    int done = 0;
    // A condition with owning captures is bound to a local first; one with
    // plain captures is awaited in place.
    Routine WaitForGo(std::shared_ptr<int> token) {
        // The token is now held by the parameter, this lambda and the wait built from it; all of
        // these must be released when the routine ends for the test's use count to fall back to 1.
        auto goAndToken = [this, token] { return go && *token == 7; };
        WaitUntil until(goAndToken);
        co_await until;
        ++done;
        co_await WaitWhile([this] { return go; });
        ++done;
    }
};
} // namespace

TEST(Routines, ConditionWaitsResumeWhenTheyHoldAndFreeTheirCondition) {
    TestEngine t([](Scene&) { GameObject::Create("W")->AddComponent<Waiter>(); });
    Ref<Waiter> w = GameObject::Find("W")->GetComponent<Waiter>();
    auto token = std::make_shared<int>(7);
    w->StartCoroutine(w->WaitForGo(token));
    t.Step(3);
    EXPECT_EQ(w->done, 0);
    w->go = true;
    // Resumes the first wait and goes straight on to the second, which holds because go is still
    // true; hence done is 1 and not 2.
    t.Step();
    EXPECT_EQ(w->done, 1);
    w->go = false;
    t.Step();
    EXPECT_EQ(w->done, 2);
    EXPECT_EQ(token.use_count(), 1); // the finished routine let go of its captures
}
