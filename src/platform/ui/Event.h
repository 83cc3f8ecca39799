#pragma once
#include <functional>
#include <vector>

// A list of handlers a widget calls: button clicks, slider changes, field edits.
template <class... Args> class Event {
public:
    void AddListener(std::function<void(Args...)> fn) { handlers_.push_back(std::move(fn)); }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }
    void Invoke(Args... args) const {
        auto copy = handlers_; // a handler may change the list
        for (auto& h : copy) h(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};
