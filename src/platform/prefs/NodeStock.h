#pragma once
#include <string>
#include <utility>
#include <vector>

// Nodes of a string-keyed map kept for reuse: a key new to the map takes a
// kept node (its key buffer has room for common key lengths) instead of
// allocating one, and clearing the map through the stock keeps its nodes.
// So saving a setting for the first time allocates nothing in that frame.
template <class M> class NodeStock {
public:
    explicit NodeStock(size_t count) {
        nodes_.reserve(count);
        M made;
        for (size_t i = 0; i < count; ++i)
            made.emplace(std::to_string(i), typename M::mapped_type{});
        while (!made.empty()) {
            nodes_.push_back(made.extract(made.begin()));
            nodes_.back().key().reserve(kKeyRoom);
        }
    }
    template <class V> void Put(M& m, const std::string& key, V&& value) {
        if (auto it = m.find(key); it != m.end()) {
            it->second = std::forward<V>(value);
            return;
        }
        if (nodes_.empty()) {
            m.emplace(key, std::forward<V>(value));
            return;
        }
        auto node = std::move(nodes_.back());
        nodes_.pop_back();
        node.key() = key;
        node.mapped() = std::forward<V>(value);
        m.insert(std::move(node));
    }
    void Clear(M& m) {
        while (!m.empty()) {
            if (nodes_.size() == nodes_.capacity())
                m.erase(m.begin());
            else
                nodes_.push_back(m.extract(m.begin()));
        }
    }

private:
    static constexpr size_t kKeyRoom = 40;
    std::vector<typename M::node_type> nodes_;
};
