#pragma once
// The base of everything a handle can point to: game objects and components.

#include <string>
#include <string_view>

#include "engine/core/handle.h"

namespace ks {

class Object {
public:
    Object() : id_(ObjectRegistry::Instance().Register(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectRegistry::Instance().Unregister(id_); }

    ObjectId id() const { return id_; }
    /// Instance id as the game sees it: unique among live objects.
    int GetInstanceID() const {
        return static_cast<int>(id_.slot) * 4096 + static_cast<int>(id_.generation % 4096);
    }

private:
    ObjectId id_;
};

template <class T>
Handle<T>::Handle(T* object) {
    if (object) {
        ptr_ = object;
        id_ = static_cast<const Object*>(object)->id();
    }
}

}  // namespace ks
