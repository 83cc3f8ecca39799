#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

// A component's note that an enabled list counts it as made ahead of its
// spawn (a pooled copy). A copy assignment, as a recycled copy taking its
// template's fields, keeps the note; a new copy starts without it.
struct AheadMark {
    bool on = false;
    AheadMark() = default;
    AheadMark(const AheadMark&) {}
    AheadMark& operator=(const AheadMark&) { return *this; }
};

// The enabled components of one kind in the order they were enabled, with
// room kept for the copies counted ahead that are not listed now: its
// capacity covers both, so enabling a resting copy never grows it. T has an
// AheadMark `ahead_` this list may reach.
template <class T> class EnabledList {
public:
    const std::vector<T*>& items() const { return items_; }

    // Room for `n` in all, before anything is counted ahead.
    void Reserve(size_t n) { items_.reserve(n); }
    // `item` will be enabled later; counted once however often it rests.
    void CountAhead(T* item) {
        if (item->ahead_.on) return;
        item->ahead_.on = true;
        ++ahead_;
        Room(0);
    }
    void Add(T* item) {
        if (item->ahead_.on && ahead_ > 0)
            --ahead_; // its room was kept
        else
            Room(1);
        items_.push_back(item);
    }
    // Keeps the others in their order, so frames draw and pick alike.
    void Remove(T* item) {
        for (size_t i = items_.size(); i-- > 0;)
            if (items_[i] == item) {
                items_.erase(items_.begin() + std::ptrdiff_t(i));
                if (item->ahead_.on) ++ahead_; // it may rest and come back
                return;
            }
    }

private:
    void Room(size_t more) {
        const size_t want = items_.size() + ahead_ + more;
        if (items_.capacity() < want) items_.reserve(std::max(want, 2 * items_.capacity()));
    }
    std::vector<T*> items_;
    size_t ahead_ = 0;
};
