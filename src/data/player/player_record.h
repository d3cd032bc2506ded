#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "data/ordered_map.h"
#include "data/profile/user_profile.h"
#include "engine/json/json.h"

// The profile value a player record is stored in.
using ProfileKey = Brindle::Sdk::PrefsHelper::StringProfileData UserProfile::*;

// Stores a record's JSON text under its profile key and flushes the preferences store. Without a
// profile, or when the flush fails, a log line says so and the game goes on.
void SavePlayerRecord(ProfileKey key, const engine::Json& json);

// Base of every player record: it knows its profile key and saves itself whole. Every operation
// that changes a record calls Save() before it returns.
template <class Derived, ProfileKey Key>
class PlayerRecord {
  public:
    static constexpr ProfileKey kProfileKey = Key;

    // Serialise, store, flush.
    void Save() const { SavePlayerRecord(Key, engine::Json(static_cast<const Derived&>(*this))); }

    bool operator==(const PlayerRecord&) const = default;
};

// A record whose JSON is one container: an object keyed by id or type, or an array.
template <class Derived, ProfileKey Key, class Container>
class ContainerRecord : public PlayerRecord<Derived, Key> {
  public:
    Container items;

    bool operator==(const ContainerRecord&) const = default;

    // For keyed records: the entry, or null. Valid until the record changes.
    template <class Q>
    auto* Find(const Q& key) {
        return FindIn(items, key);
    }
    template <class Q>
    const auto* Find(const Q& key) const {
        return FindIn(items, key);
    }

  private:
    template <class K, class V, class C, class Q>
    static V* FindIn(std::map<K, V, C>& map, const Q& key) {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
    template <class K, class V, class C, class Q>
    static const V* FindIn(const std::map<K, V, C>& map, const Q& key) {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
    template <class K, class V, class Q>
    static V* FindIn(OrderedMap<K, V>& map, const Q& key) {
        return map.Find(key);
    }
    template <class K, class V, class Q>
    static const V* FindIn(const OrderedMap<K, V>& map, const Q& key) {
        return map.Find(key);
    }
};

template <class D, ProfileKey K, class C>
void to_json(engine::Json& json, const ContainerRecord<D, K, C>& record) {
    json = record.items;
}

template <class D, ProfileKey K, class C>
void from_json(const engine::Json& json, ContainerRecord<D, K, C>& record) {
    record.items = json.get<C>();
}

// Amount arithmetic of the records: never past the int32 range, and spending stops at 0.
int32_t SaturatingAdd(int32_t value, int64_t amount);
int32_t SubtractToZero(int32_t value, int64_t amount);
