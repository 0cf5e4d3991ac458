#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

// Thrown when code dereferences an empty handle; the frame loop logs it against the
// callback that raised it and carries on with the next one.
class NullRefError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A handle to a scene object that reads as empty once the object is destroyed.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_slot(p ? static_cast<const Object*>(p)->Slot() : nullptr) {}
    template <typename U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& o) : m_slot(o.Slot()) {}

    T* Get() const { return m_slot && m_slot->object ? static_cast<T*>(m_slot->object) : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    operator T*() const { return Get(); }

    // Identity, not liveness: two handles to one destroyed object still compare equal.
    template <typename U> bool operator==(const Ref<U>& o) const { return m_slot == o.Slot(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const std::shared_ptr<ObjectSlot>& Slot() const { return m_slot; }
    static Ref FromSlot(std::shared_ptr<ObjectSlot> slot) {
        Ref r;
        r.m_slot = std::move(slot);
        return r;
    }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw NullRefError(std::string("empty reference to ") + typeid(T).name());
        return p;
    }
    std::shared_ptr<ObjectSlot> m_slot;
};

// Checked down-cast: empty when the object is not a U.
template <typename U, typename T> Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(static_cast<Object*>(r.Get())));
}

} // namespace eng
