#include "engine/input/input_capture.h"

#include "engine/core/object.h"

namespace ks::InputCapture {
namespace {

Handle<Object>& Slot() {
    static Handle<Object> owner;
    return owner;
}

}  // namespace

void Begin(Object& owner) {
    Slot() = Handle<Object>(&owner);
}

void End(const Object& owner) {
    if (Slot().get() == &owner) Slot().reset();
}

Object* Owner() {
    return Slot().get();
}

}  // namespace ks::InputCapture
