#pragma once
// Ref<T>: a handle to an engine object that reads as absent once the target is destroyed.
// Every reference that can outlive its target (a component field pointing at another object,
// a tween target, a routine owner) is a Ref, so nothing dangles.

#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    // The target, or nullptr when it is absent or destroyed.
    T* Get() const {
        Object* o = ObjectRegistry::Instance().Find(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity of the target this handle was made for (even after it is gone).
    ObjectId Id() const { return id_; }
    // Makes the handle empty.
    void Reset() { id_ = {}; }

    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectId id_;
};

} // namespace engine
