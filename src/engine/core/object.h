#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct ObjectLink {
    Object* target = nullptr;
};

// Base of everything a scene owns (game objects and components): an identity and the link that
// weak references read.
class Object {
  public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<ObjectLink>& Link() const;

  private:
    uint64_t id_;
    mutable std::shared_ptr<ObjectLink> link_;  // made on first reference
};

// A weak reference: reads as null once the target has been destroyed. Store these instead of raw
// pointers whenever a reference outlives the call that received it.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) link_ = static_cast<const Object*>(target)->Link();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return link_ && link_->target ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { link_.reset(), ptr_ = nullptr; }

  private:
    std::shared_ptr<ObjectLink> link_;
    T* ptr_ = nullptr;
};

}  // namespace engine
