#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/json.h"

// A map that keeps its entries in insertion order, for tables whose order is meaningful: the
// gun table lists guns as the menus show them, and the stage progress record's last entry is the
// stage completed last ("1.10" after "1.9", which a sorted map would put before it). Lookups
// are linear: these tables hold tens of entries.
//
// As JSON it is an object in entry order; keys are text, the decimal text of an integer, or an
// enumeration's member name or value.
template <class K, class V>
class OrderedMap {
  public:
    using Entry = std::pair<K, V>;

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& back() const { return entries_.back(); }

    template <class Q>
    const V* Find(const Q& key) const {
        const auto it = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    template <class Q>
    V* Find(const Q& key) {
        return const_cast<V*>(std::as_const(*this).Find(key));
    }
    template <class Q>
    bool Contains(const Q& key) const {
        return Find(key) != nullptr;
    }
    // Replaces the value of a present key in place; appends a new key.
    V& InsertOrAssign(K key, V value) {
        if (V* present = Find(key)) return *present = std::move(value);
        return entries_.emplace_back(std::move(key), std::move(value)).second;
    }

    bool operator==(const OrderedMap&) const = default;

  private:
    std::vector<Entry> entries_;
};

namespace ordered_map_detail {

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        return engine::json_detail::KeyText(key);
    }
}

template <class K>
K ReadKey(const engine::Json& object, const std::string& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        return engine::json_detail::ReadKey<K>(object, key);
    }
}

}  // namespace ordered_map_detail

template <class K, class V>
void to_json(engine::Json& json, const OrderedMap<K, V>& map) {
    json = engine::Json::object();
    for (const auto& [key, value] : map) json[ordered_map_detail::KeyText(key)] = value;
}

template <class K, class V>
void from_json(const engine::Json& json, OrderedMap<K, V>& map) {
    if (!json.is_object()) engine::json_detail::FailType(json, "object");
    map = {};
    for (auto it = json.begin(); it != json.end(); ++it)
        map.InsertOrAssign(ordered_map_detail::ReadKey<K>(json, it.key()), it->template get<V>());
}
