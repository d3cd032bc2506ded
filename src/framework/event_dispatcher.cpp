/*
 * Keeps listeners in lists by event id and calls them synchronously from Post, which a callback
 * may enter again. The depth counter posting_ decides how removal works: above zero,
 * RemoveListener and ClearAllListener only mark entries, and the outermost post prunes them; at
 * zero they erase at once.
 */
#include "framework/event_dispatcher.h"

namespace framework {

int EventDispatcher::Add(EventID id, const engine::Object* owner, ErasedCallback callback) {
    auto l = std::make_shared<Listener>();
    l->token = nextToken_++;
    if (owner) l->owner = owner->Link();
    l->callback = std::move(callback);
    listeners_[id].push_back(std::move(l));
    // The listener was moved into the list, so its token is worked out from the counter.
    return nextToken_ - 1;
}

void EventDispatcher::Post(EventID id, const void* payload) {
    const auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    // While any post runs, entries are only marked removed, never erased, so indices hold.
    std::vector<std::shared_ptr<Listener>>& list = it->second;
    const size_t count = list.size();
    ++posting_;
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        // The copied pointer keeps the listener valid even if a callback adds to this list and its
        // storage moves.
        const std::shared_ptr<Listener> l = list[i];
        if (l->removed || (l->owner && !l->owner->target)) continue;
        l->callback(payload);
    }
    --posting_;
    if (posting_ == 0) RemoveRedundancies();
}

void EventDispatcher::RemoveListener(EventID id, int token) {
    const auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    for (auto& l : it->second)
        if (l->token == token && !l->removed) {
            l->removed = true;
            break;
        }
    if (posting_ == 0) RemoveRedundancies();
}

void EventDispatcher::RemoveRedundancies() {
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        std::erase_if(it->second, [](const std::shared_ptr<Listener>& l) {
            return l->removed || (l->owner && !l->owner->target);
        });
        it = it->second.empty() ? listeners_.erase(it) : std::next(it);
    }
}

void EventDispatcher::ClearAllListener() {
    for (auto& [id, list] : listeners_)
        for (auto& l : list) l->removed = true;
    // During a post the marked entries stay until the outermost Post prunes them.
    if (posting_ == 0) listeners_.clear();
}

}  // namespace framework
