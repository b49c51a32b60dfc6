/*
 * Forwards a component's questions about name, tag, transform and world to its owning object, and
 * works out its printable type name. owner_ is null until GameObject sets it, after the
 * component's constructor has run, so the forwarding calls must not be made from a constructor.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace ks {

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
const std::string& Component::name() const {
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return owner_->CompareTag(t);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the world is told, so code that runs in response already sees the new state.
    enabled_ = enabled;
    owner_->world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // The owner_ test makes an unattached component answer false instead of dereferencing null.
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

std::string_view Component::typeName() const {
    // Demangled once per type; namespaces are dropped ("ks::Rigidbody" -> "Rigidbody").
    static std::map<std::type_index, std::string> cache;
    const std::type_index type(typeid(*this));
    auto it = cache.find(type);
    if (it == cache.end()) {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> d(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
        std::string full = status == 0 && d ? d.get() : type.name();
        const std::size_t templateStart = full.find('<');
        // Searching back from the first '<' ignores colons inside template arguments:
        // "ks::Pool<ks::Item>" becomes "Pool<ks::Item>".
        const std::size_t lastColon = full.rfind("::", templateStart);
        if (lastColon != std::string::npos) full = full.substr(lastColon + 2);
        it = cache.emplace(type, std::move(full)).first;
    }
    // Map entries do not move when others are added, so the returned view stays valid.
    return it->second;
}

}  // namespace ks
