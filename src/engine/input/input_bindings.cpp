#include "engine/input/input_bindings.h"

#include <utility>

#include "engine/core/json_file.h"

namespace ks {

InputBindings InputBindings::Defaults() {
    const auto k = [](std::string_view name) { return *Key::Find(name); };
    InputBindings b;
    b.buttons = {
        {"Fire1", {k("Left Ctrl")}, {0}, {GamepadButton::A}},
        {"Jump", {k("Space")}, {}, {GamepadButton::Y}},
        {"Cancel", {k("Escape")}, {}, {GamepadButton::B}},
        {"Submit", {k("Return")}, {}, {GamepadButton::A}},
    };
    b.axes = {
        {"Horizontal", {k("Left"), k("A")}, {k("Right"), k("D")}, GamepadAxis::Horizontal},
        {"Vertical", {k("Down"), k("S")}, {k("Up"), k("W")}, GamepadAxis::Vertical},
    };
    return b;
}

const ButtonBinding* InputBindings::FindButton(std::string_view name) const {
    for (const ButtonBinding& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

const AxisBinding* InputBindings::FindAxis(std::string_view name) const {
    for (const AxisBinding& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

namespace {

std::vector<Key> ReadKeys(const JsonReader& entry, std::string_view field) {
    std::vector<Key> keys;
    for (const JsonReader& e : entry.ArrayOrEmpty(field)) {
        const std::string name = e.AsString();
        if (const std::optional<Key> key = Key::Find(name)) {
            keys.push_back(*key);
        } else if (!name.empty()) {
            e.AddError("", "unknown key '" + name + "'");
        }
    }
    return keys;
}

template <class Binding>
void Upsert(std::vector<Binding>& list, Binding binding) {
    for (Binding& existing : list) {
        if (existing.name == binding.name) {
            existing = std::move(binding);
            return;
        }
    }
    list.push_back(std::move(binding));
}

}  // namespace

InputBindings ReadInputBindings(const JsonReader& reader, InputBindings base) {
    for (const JsonReader& entry : reader.ArrayOrEmpty("buttons")) {
        ButtonBinding b;
        b.name = entry.String("name");
        b.keys = ReadKeys(entry, "keys");
        for (const JsonReader& m : entry.ArrayOrEmpty("mouse")) {
            const int button = m.AsInt(-1);
            if (button >= 0 && button < 5) {
                b.mouseButtons.push_back(button);
            } else {
                m.AddError("", "mouse buttons are 0 (left) to 4");
            }
        }
        for (const JsonReader& g : entry.ArrayOrEmpty("gamepad")) {
            const std::string name = g.AsString();
            if (const auto button = FindGamepadButton(name)) {
                b.gamepadButtons.push_back(*button);
            } else if (!name.empty()) {
                g.AddError("", "unknown gamepad button '" + name + "'");
            }
        }
        if (!b.name.empty()) Upsert(base.buttons, std::move(b));
    }
    for (const JsonReader& entry : reader.ArrayOrEmpty("axes")) {
        AxisBinding a;
        a.name = entry.String("name");
        a.negative = ReadKeys(entry, "negative");
        a.positive = ReadKeys(entry, "positive");
        if (entry.Has("gamepad")) {
            const std::string axis = entry.String("gamepad", "");
            a.gamepadAxis = FindGamepadAxis(axis);
            if (!a.gamepadAxis) entry.AddError("gamepad", "expected \"Horizontal\" or \"Vertical\"");
        }
        a.sensitivity = entry.Number("sensitivity", a.sensitivity);
        a.gravity = entry.Number("gravity", a.gravity);
        a.snap = entry.Bool("snap", a.snap);
        if (!a.name.empty()) Upsert(base.axes, std::move(a));
    }
    return base;
}

}  // namespace ks
