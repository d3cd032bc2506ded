/*
 * Gives each object an increasing id and a lazily made link, whose target the destructor nulls for
 * outstanding references.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
uint64_t gNextInstanceId = 1;
}

Object::Object() : id_(gNextInstanceId++) {}

Object::~Object() {
    if (link_) link_->target = nullptr;
}

const std::shared_ptr<ObjectLink>& Object::Link() const {
    if (!link_) link_ = std::make_shared<ObjectLink>(ObjectLink{const_cast<Object*>(this)});
    return link_;
}

}  // namespace engine
