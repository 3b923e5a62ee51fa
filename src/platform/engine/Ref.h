#pragma once
// A weak handle to an engine object. It reads as absent once the object is
// really destroyed (at the end of the frame its Destroy was called in), so it
// can be kept across frames where a raw pointer could not.

#include "platform/engine/Object.h"

#include <cstddef>
#include <type_traits>

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& object) : id_(object.instanceId()) {}
  Ref(T* object) : id_(object != nullptr ? object->instanceId() : ObjectId{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  // The object, or nullptr once it is gone.
  T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
  // Only on a Ref that was tested present this frame.
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  ObjectId id() const { return id_; }
  // Identity: two Refs are equal when they were made for the same object.
  bool operator==(const Ref&) const = default;

 private:
  ObjectId id_;
};

}  // namespace platform
