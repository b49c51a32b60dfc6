/*
 * Gives each registered object an id made of a slot and a generation, so that slots can be reused
 * without an old id matching a new object. It also raises the error for a reference whose object
 * is gone or was never set.
 */
#include "engine/core/handle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ks {

ObjectRegistry& ObjectRegistry::Instance() {
    // Never destroyed: handles may be checked during static destruction.
    static auto* registry = new ObjectRegistry;
    return *registry;
}

ObjectId ObjectRegistry::Register(Object* object) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].object = object;
    ++live_;
    return {slot, slots_[slot].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    // An unknown or outdated id is ignored, so unregistering twice cannot put a slot on the free
    // list twice.
    if (id.slot >= slots_.size() || slots_[id.slot].generation != id.generation) return;
    Slot& s = slots_[id.slot];
    s.object = nullptr;
    // A slot at generation 5 moves to 6, so an old id with 5 no longer matches, even once the slot
    // is reused. Zero is skipped when the counter wraps.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.slot);
    --live_;
}

void ThrowMissingReference(const char* typeName) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free; if it fails, the raw name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeName, nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : typeName;
    throw MissingReferenceError("the " + name + " referenced here has been destroyed or was never set");
}

}  // namespace ks
