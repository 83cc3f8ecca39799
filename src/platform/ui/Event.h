#pragma once
#include <functional>
#include <vector>

// A list of handlers a widget calls: button clicks, slider changes, field edits.
// A handler may add listeners or clear the list while it runs: the call in
// progress still reaches exactly the handlers there were when it began, and
// the change applies once it ends. Invoking copies nothing.
template <class... Args> class Event {
public:
    void AddListener(std::function<void(Args...)> fn) {
        (invoking_ > 0 ? added_ : handlers_).push_back(std::move(fn));
    }
    void RemoveAllListeners() {
        added_.clear();
        if (invoking_ > 0)
            clearAfter_ = true;
        else
            handlers_.clear();
    }
    size_t listenerCount() const { return (clearAfter_ ? 0 : handlers_.size()) + added_.size(); }
    void Invoke(Args... args) const {
        ++invoking_;
        size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i) handlers_[i](args...);
        if (--invoking_ > 0) return;
        if (clearAfter_) handlers_.clear(), clearAfter_ = false;
        for (auto& h : added_) handlers_.push_back(std::move(h));
        added_.clear();
    }

private:
    // Mutable: invoking is const to callers, yet it settles the changes
    // handlers made while it ran.
    mutable std::vector<std::function<void(Args...)>> handlers_;
    mutable std::vector<std::function<void(Args...)>> added_;
    mutable bool clearAfter_ = false;
    mutable int invoking_ = 0;
};
