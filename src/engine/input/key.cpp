/*
 * Maps key names to small integer ids and back. An id is a position in the name table plus one,
 * which leaves 0 free for "no key". Find searches a sorted list of table indices, Named wraps it
 * to report misses through LogErrorOnce, and name() indexes the table directly. Reordering the
 * table therefore renumbers the keys, while the search order rebuilds itself on the next run.
 */
#include "engine/input/key.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/input/log_once.h"

namespace ks {
namespace {

// SDL_GetKeyName's text for every key the game can see; a key's id is its index here plus one.
constexpr std::string_view kNames[] = {
    "Return",     "Escape",   "Backspace",   "Tab",        "Space",       "'",         ",",
    "-",          ".",        "/",           "0",          "1",           "2",         "3",
    "4",          "5",        "6",           "7",          "8",           "9",         ";",
    "=",          "[",        "\\",          "]",          "`",           "A",         "B",
    "C",          "D",        "E",           "F",          "G",           "H",         "I",
    "J",          "K",        "L",           "M",          "N",           "O",         "P",
    "Q",          "R",        "S",           "T",          "U",           "V",         "W",
    "X",          "Y",        "Z",           "CapsLock",   "F1",          "F2",        "F3",
    "F4",         "F5",       "F6",          "F7",         "F8",          "F9",        "F10",
    "F11",        "F12",      "PrintScreen", "ScrollLock", "Pause",       "Insert",    "Home",
    "PageUp",     "Delete",   "End",         "PageDown",   "Right",       "Left",      "Down",
    "Up",         "Numlock",  "Keypad /",    "Keypad *",   "Keypad -",    "Keypad +",  "Keypad Enter",
    "Keypad 1",   "Keypad 2", "Keypad 3",    "Keypad 4",   "Keypad 5",    "Keypad 6",  "Keypad 7",
    "Keypad 8",   "Keypad 9", "Keypad 0",    "Keypad .",   "Application", "Menu",      "Left Ctrl",
    "Left Shift", "Left Alt", "Left GUI",    "Right Ctrl", "Right Shift", "Right Alt", "Right GUI",
};
static_assert(std::size(kNames) == kKeyCount, "kKeyCount must match the name table");

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive three-way compare of ASCII names.
int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = Lower(a[i]);
        const char y = Lower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Indices into kNames in case-insensitive order, for a binary search.
const std::array<std::uint16_t, kKeyCount>& SortedIndex() {
    // Sorted once, on the first call; later lookups reuse the same array. It must be ordered by
    // the comparison Find searches with, or the binary search would miss names.
    static const std::array<std::uint16_t, kKeyCount> index = [] {
        std::array<std::uint16_t, kKeyCount> order{};
        for (int i = 0; i < kKeyCount; ++i) order[i] = static_cast<std::uint16_t>(i);
        std::sort(order.begin(), order.end(),
                  [](std::uint16_t a, std::uint16_t b) { return CompareNoCase(kNames[a], kNames[b]) < 0; });
        return order;
    }();
    return index;
}

}  // namespace

std::optional<Key> Key::Find(std::string_view name) {
    const auto& index = SortedIndex();
    const auto it =
        std::lower_bound(index.begin(), index.end(), name,
                         [](std::uint16_t i, std::string_view n) { return CompareNoCase(kNames[i], n) < 0; });
    // lower_bound gives the first name not less than the one asked for, which may be a different
    // key: "F13" lands on "F2" and is rejected here. An accepted index gains one to become an id,
    // so "a" at index 26 gives id 27.
    if (it == index.end() || CompareNoCase(kNames[*it], name) != 0) return std::nullopt;
    return Key{static_cast<std::uint16_t>(*it + 1)};
}

Key Key::Named(std::string_view name) {
    if (const std::optional<Key> key = Find(name)) return *key;
    // The name is part of the message, so each distinct spelling is reported once.
    LogErrorOnce("input: unknown key name '" + std::string(name) +
                 "' (keys use SDL names such as \"Up\", \"X\", \"Space\", \"Right Shift\")");
    return Key{};
}

std::string_view Key::name() const {
    // Id 0 and ids above kKeyCount give an empty view, which keeps id - 1 inside the table.
    return valid() && id <= kKeyCount ? kNames[id - 1] : std::string_view{};
}

}  // namespace ks
