#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine::ui {

// The listeners of one widget event (a click, a value change). Listeners bound to an owner are
// dropped once the owner is destroyed. Invoke calls the listeners present when it starts;
// removing any of them meanwhile is safe and the removed ones are not called.
template <class... Args>
class UiEvent {
  public:
    using Fn = std::function<void(Args...)>;

    int AddListener(Fn fn) { return Add(nullptr, std::move(fn)); }
    int AddListener(const Object& owner, Fn fn) { return Add(owner.Link(), std::move(fn)); }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [&](const auto& l) {
            if (l->id != id) return false;
            l->removed = true;
            return true;
        });
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l->removed = true;
        listeners_.clear();
    }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const auto& l) { return l->OwnerGone(); });
        const auto snapshot = listeners_;
        for (const auto& l : snapshot)
            if (!l->removed && !l->OwnerGone()) l->fn(args...);
    }

  private:
    struct Listener {
        int id;
        std::shared_ptr<ObjectLink> owner;  // null: unowned
        Fn fn;
        bool removed = false;
        bool OwnerGone() const { return owner && !owner->target; }
    };
    int Add(std::shared_ptr<ObjectLink> owner, Fn fn) {
        listeners_.push_back(
            std::make_shared<Listener>(Listener{++lastId_, std::move(owner), std::move(fn)}));
        return lastId_;
    }
    std::vector<std::shared_ptr<Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace engine::ui
