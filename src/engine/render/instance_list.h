#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Every existing instance of a kind (cameras, renderers), kept by the instances themselves from
// construction to destruction so the drawing pass never walks the whole scene. Order is
// unspecified: users sort by their own keys.
template <class T>
class InstanceList {
  public:
    static const std::vector<T*>& All() { return items_; }

    class Member {
      protected:
        explicit Member(T* self) : index_(items_.size()) { items_.push_back(self); }
        ~Member() {
            items_[index_] = items_.back();
            static_cast<Member*>(items_[index_])->index_ = index_;
            items_.pop_back();
        }
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

      private:
        friend class InstanceList;
        size_t index_;
    };

  private:
    static inline std::vector<T*> items_;
};

}  // namespace engine
