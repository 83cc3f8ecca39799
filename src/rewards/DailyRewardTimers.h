/*
 * Gives each timer number its own type, so that each has its own static instance. The constructors
 * hand the number to TimedReward, and the numbered methods forward to its IsReady and
 * RegisterClick, so the behaviour itself is shared.
 */
#pragma once
#include "rewards/TimedReward.h"

// The five reward-button timers, each with its own keys and instance.
class DailyReward1 : public TimedReward {
    COMPONENT(DailyReward1)
public:
    // Declared in each class because a static in the base would be one variable shared by all
    // five.
    static inline Ref<DailyReward1> instance;
    DailyReward1() : TimedReward(1) {}
    bool Ready1() const { return IsReady(); }
    void Click1() { RegisterClick(); }

protected:
    // The latest one to wake replaces the instance, unlike Singleton, which keeps the first while
    // it lives.
    void Awake() override { instance = self<DailyReward1>(); }
};

class DailyReward2 : public TimedReward {
    COMPONENT(DailyReward2)
public:
    static inline Ref<DailyReward2> instance;
    DailyReward2() : TimedReward(2) {}
    bool Ready2() const { return IsReady(); }
    void Click2() { RegisterClick(); }

protected:
    void Awake() override { instance = self<DailyReward2>(); }
};

class DailyReward3 : public TimedReward {
    COMPONENT(DailyReward3)
public:
    static inline Ref<DailyReward3> instance;
    DailyReward3() : TimedReward(3) {}
    bool Ready3() const { return IsReady(); }
    void Click3() { RegisterClick(); }

protected:
    void Awake() override { instance = self<DailyReward3>(); }
};

class DailyReward4 : public TimedReward {
    COMPONENT(DailyReward4)
public:
    static inline Ref<DailyReward4> instance;
    DailyReward4() : TimedReward(4) {}
    bool Ready4() const { return IsReady(); }
    void Click4() { RegisterClick(); }

protected:
    void Awake() override { instance = self<DailyReward4>(); }
};

class DailyReward5 : public TimedReward {
    COMPONENT(DailyReward5)
public:
    static inline Ref<DailyReward5> instance;
    DailyReward5() : TimedReward(5) {}
    bool Ready5() const { return IsReady(); }
    void Click5() { RegisterClick(); }

protected:
    void Awake() override { instance = self<DailyReward5>(); }
};
