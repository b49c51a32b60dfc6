#pragma once
// Keyboard keys, named as SDL names them ("Up", "A", "7", "Space", "Right Shift", "Keypad Enter").
// A Key is a small interned id, so per-frame queries compare integers and never allocate.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ks {

struct Key {
    /// 1..kKeyCount for a key; 0 for no key.
    std::uint16_t id = 0;

    /// The key with this name, compared without regard to case ("left shift" finds "Left Shift");
    /// nullopt for a name no key has. Allocation-free.
    static std::optional<Key> Find(std::string_view name);
    /// Like Find, but an unknown name logs an error (once per name) and gives no key.
    static Key Named(std::string_view name);

    /// The SDL name ("Right Shift"); empty for no key.
    std::string_view name() const;
    bool valid() const { return id != 0; }

    constexpr bool operator==(const Key&) const = default;
};

/// The name components use for a key in signatures that read like the host engine's.
using KeyCode = Key;

/// The number of named keys; ids run from 1 to this.
inline constexpr int kKeyCount = 105;

}  // namespace ks
