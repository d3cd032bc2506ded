#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace framework {

// A last-in-first-out store of inactive objects of one kind. Objects put themselves back when
// they deactivate; a destroyed object is skipped, and storing one twice keeps it once.
template <class T>
class ObjectPooling {
  public:
    static constexpr size_t kKeptAfterClean = 8;

    explicit ObjectPooling(size_t capacity = 8) { store_.reserve(capacity); }

    // The most recently stored object, or null: the caller then builds a fresh one.
    T* New() {
        while (!store_.empty()) {
            T* t = store_.back().Get();
            store_.pop_back();
            if (t) return t;
        }
        return nullptr;
    }

    void Store(T& obj) {
        std::erase_if(store_, [](const engine::Ref<T>& r) { return !r; });
        if (std::any_of(store_.begin(), store_.end(),
                        [&](const engine::Ref<T>& r) { return r == &obj; }))
            return;
        store_.emplace_back(obj);
    }

    // Keeps at most eight stored objects and releases the spare capacity.
    void Clean() {
        if (store_.size() > kKeptAfterClean) store_.resize(kKeptAfterClean);
        store_.shrink_to_fit();
    }

    int Count() const {
        return static_cast<int>(std::count_if(store_.begin(), store_.end(),
                                              [](const engine::Ref<T>& r) { return bool(r); }));
    }

  private:
    std::vector<engine::Ref<T>> store_;
};

}  // namespace framework
