#pragma once
// Safe references to engine objects. Every object takes a slot in a process-wide table with a
// generation number; destroying the object bumps the generation, so stale handles read as empty.
// Dereferencing an empty handle throws MissingReferenceError, which the frame loop catches and logs.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace ks {

class Object;

/// Thrown when code uses a reference to an object that was never set or has been destroyed.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Identity of a live object: slot index plus the generation it was given.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 is never live
    constexpr bool operator==(const ObjectId&) const = default;
};

/// The slot table behind every handle.
class ObjectRegistry {
public:
    static ObjectRegistry& Instance();
    ObjectId Register(Object* object);
    void Unregister(ObjectId id);
    Object* Lookup(ObjectId id) const {
        return id.slot < slots_.size() && slots_[id.slot].generation == id.generation ? slots_[id.slot].object
                                                                                      : nullptr;
    }
    std::size_t liveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::size_t live_ = 0;
};

[[noreturn]] void ThrowMissingReference(const char* typeName);

/// A non-owning reference to an object of type T that knows when its target is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object);  // NOLINT: implicit so that lookups can return raw results
    Handle(T& object) : Handle(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    /// The target, or nullptr when it was destroyed or never set.
    T* get() const { return ptr_ && ObjectRegistry::Instance().Lookup(id_) ? ptr_ : nullptr; }
    /// The target; throws MissingReferenceError when empty.
    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Handle(); }

private:
    T* checked() const {
        T* p = get();
        if (!p) ThrowMissingReference(typeid(T).name());
        return p;
    }
    T* ptr_ = nullptr;
    ObjectId id_{};
};

}  // namespace ks
