#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Callbacks with optional owners, for the animation components' notifications. An owned callback
// is skipped once its owner is destroyed, and pruned. ForEach visits the callbacks present when
// it began, by index over copies, so a callback may add or remove callbacks while it runs.
template <class T>
class CallbackList {
  public:
    void Add(T value) { items_.push_back({std::move(value), {}, false, false}); }
    void Add(const Object& owner, T value) {
        items_.push_back({std::move(value), Ref<const Object>(&owner), true, false});
    }
    void Remove(const Object& owner) {
        for (Item& i : items_)
            if (i.owned && i.owner.Get() == &owner) i.removed = true;
        Prune();
    }

    template <class Fn>
    void ForEach(Fn&& fn) {
        ++depth_;
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!Live(items_[i])) continue;
            const T copy = items_[i].value;
            fn(copy);
        }
        --depth_;
        Prune();
    }

  private:
    struct Item {
        T value;
        Ref<const Object> owner;
        bool owned;
        bool removed;
    };
    static bool Live(const Item& i) { return !i.removed && (!i.owned || i.owner); }
    void Prune() {
        if (depth_ == 0) std::erase_if(items_, [](const Item& i) { return !Live(i); });
    }

    std::vector<Item> items_;
    int depth_ = 0;
};

}  // namespace engine
