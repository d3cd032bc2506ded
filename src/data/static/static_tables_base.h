#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "data/ordered_map.h"

// Bases of the static tables: read-only after boot, every lookup hands out a copy.

// A table keyed by id (or type), in the order it was built.
template <class K, class V>
class StaticKeyedTable {
  public:
    using Items = OrderedMap<K, V>;

    StaticKeyedTable() = default;
    explicit StaticKeyedTable(Items items) : items_(std::move(items)) {}

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool Contains(const K& key) const { return items_.Contains(key); }

    // A copy of the record, or nothing.
    std::optional<V> GetData(const K& key) const {
        if (const V* value = items_.Find(key)) return *value;
        return std::nullopt;
    }

  protected:
    Items items_;
};

// A table that is a list, in file order.
template <class V>
class StaticListTable {
  public:
    using Items = std::vector<V>;

    StaticListTable() = default;
    explicit StaticListTable(Items items) : items_(std::move(items)) {}

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }

  protected:
    // The first record that satisfies pred, or null.
    template <class Pred>
    const V* FindFirst(Pred pred) const {
        for (const V& v : items_)
            if (pred(v)) return &v;
        return nullptr;
    }
    template <class Pred>
    std::optional<V> CopyOfFirst(Pred pred) const {
        if (const V* v = FindFirst(pred)) return *v;
        return std::nullopt;
    }

    Items items_;
};
