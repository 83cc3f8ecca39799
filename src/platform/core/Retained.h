#pragma once
#include <utility>

// A component member that recycling leaves alone. A copy (a fresh spawn)
// starts with an empty T; assignment from a template (a pooled copy made like
// it again) keeps the value this one has, so buffers and owned resources are
// reused across lives. Only for state the component sets up again itself,
// such as in its start step.
template <class T> class Retained {
public:
    Retained() = default;
    Retained(const Retained&) {}
    Retained& operator=(const Retained&) { return *this; }

    T value{};
};
