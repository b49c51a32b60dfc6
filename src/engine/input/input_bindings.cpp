/*
 * Builds the default control table and lays entries from a JSON settings file over it.
 * ReadInputBindings takes a base table by value, parses each entry into a fresh binding and lets
 * Upsert replace the one with the same name or key, or append it. Bad names and numbers are
 * reported through the reader while the rest of the file is still read. The Find methods then look
 * entries up by linear scan.
 */
#include "engine/input/input_bindings.h"

#include <utility>

#include "engine/core/json_file.h"

namespace ks {

InputBindings InputBindings::Defaults() {
    // The result of Find is dereferenced unchecked, so every name used below must be one that
    // Key::Find knows.
    const auto k = [](std::string_view name) { return *Key::Find(name); };
    const auto pad = [](GamepadAxis axis, bool inverted = false) { return GamepadAxisInput{axis, inverted}; };
    using B = GamepadButton;
    using A = GamepadAxis;
    InputBindings b;
    // The braces follow the field order of ButtonBinding: name, keys, mouse buttons, gamepad
    // buttons. The {0} of "Fire1" is thus mouse button 0, and the {} of the others means no mouse
    // button. In the axes below, negative keys come before positive ones.
    b.buttons = {
        {"Fire1", {k("Left Ctrl")}, {0}, {B::A}},
        {"Jump", {k("Space")}, {}, {B::Y}},
        {"Cancel", {k("Escape")}, {}, {B::B}},
        {"Submit", {k("Return")}, {}, {B::A}},
    };
    // Triggers for throttle and brake, as racing games have them; the left stick only steers, so a
    // stick pushed a little off straight while cornering neither brakes nor opens the throttle.
    b.axes = {
        {"Horizontal", {k("Left"), k("A")}, {k("Right"), k("D")}, {pad(A::LeftX)}},
        {"Vertical",
         {k("Down"), k("S")},
         {k("Up"), k("W")},
         {pad(A::RightTrigger), pad(A::LeftTrigger, true)}},
    };
    // FindStandIn returns the first entry for a key, so all controls that hold one key belong in a
    // single entry, as with "X" and "R". One control may appear under several keys: Start is
    // listed for both "R" and "Right Shift".
    b.keyStandIns = {
        {k("2"), {B::A}, {}},
        {k("X"), {B::B, B::RightShoulder}, {}},
        {k("Z"), {B::Y}, {}},
        // A full restart happens only while a restart is asked for too, so start holds both keys.
        {k("R"), {B::Back, B::Start}, {}},
        {k("Right Shift"), {B::Start}, {}},
        {k("F"), {}, {pad(A::RightY)}},
        {k("V"), {}, {pad(A::RightY, true)}},
        {k("E"), {}, {pad(A::RightX)}},
        {k("Q"), {}, {pad(A::RightX, true)}},
    };
    return b;
}

// Names are compared exactly, including case. The pointer refers into the vector, so it stops
// being valid when the list grows or the table is destroyed; the other two lookups return the same
// kind of pointer.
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

const KeyStandIn* InputBindings::FindStandIn(Key key) const {
    for (const KeyStandIn& s : keyStandIns)
        if (s.key == key) return &s;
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
            // An unknown name costs only itself: with ["Space", "Foo"] the key list still gets
            // Space, and the error is attached to the second element.
            e.AddError("", "unknown key '" + name + "'");
        }
    }
    return keys;
}

std::vector<GamepadButton> ReadGamepadButtons(const JsonReader& entry, std::string_view field) {
    std::vector<GamepadButton> buttons;
    for (const JsonReader& g : entry.ArrayOrEmpty(field)) {
        const std::string name = g.AsString();
        if (const auto button = FindGamepadButton(name)) {
            buttons.push_back(*button);
        } else if (!name.empty()) {
            g.AddError("", "unknown gamepad button '" + name + "'");
        }
    }
    return buttons;
}

void ReadGamepadAxis(const JsonReader& at, std::string_view field, const std::string& name,
                     std::vector<GamepadAxisInput>& out) {
    if (const auto input = FindGamepadAxisInput(name)) {
        out.push_back(*input);
    } else {
        at.AddError(field, "unknown gamepad axis '" + name +
                               "' (leftx, lefty, rightx, righty, lefttrigger, righttrigger; '-' before "
                               "one inverts it)");
    }
}

// A list of axis names; older files hold a single name.
std::vector<GamepadAxisInput> ReadGamepadAxes(const JsonReader& entry, std::string_view field) {
    std::vector<GamepadAxisInput> axes;
    // The raw node is indexed below only once the field is known to be there; a missing field
    // means no gamepad axes.
    if (!entry.Has(field)) return axes;
    if (entry.node()[std::string(field)].is_string()) {
        // For a single name the error is attached to the entry's field, while in a list it is
        // attached to the element itself.
        ReadGamepadAxis(entry, field, entry.String(field, ""), axes);
        return axes;
    }
    for (const JsonReader& g : entry.ArrayOrEmpty(field)) ReadGamepadAxis(g, "", g.AsString(), axes);
    return axes;
}

// Replacing in place keeps the entry's position in the list. Since entries are added one by one, a
// later entry in the file also replaces an earlier one with the same name or key.
template <class Binding, class Same>
void Upsert(std::vector<Binding>& list, Binding binding, Same same) {
    for (Binding& existing : list) {
        if (same(existing, binding)) {
            existing = std::move(binding);
            return;
        }
    }
    list.push_back(std::move(binding));
}

constexpr auto kSameName = [](const auto& a, const auto& b) { return a.name == b.name; };

}  // namespace

InputBindings ReadInputBindings(const JsonReader& reader, InputBindings base) {
    for (const JsonReader& entry : reader.ArrayOrEmpty("buttons")) {
        // Each entry starts empty, not from the base binding. A "Jump" entry that lists only
        // "keys" therefore loses the default gamepad button as well.
        ButtonBinding b;
        b.name = entry.String("name");
        b.keys = ReadKeys(entry, "keys");
        for (const JsonReader& m : entry.ArrayOrEmpty("mouse")) {
            // The fallback of -1 fails the range test, so an element that yields it is dropped
            // with an error.
            const int button = m.AsInt(-1);
            if (button >= 0 && button < 5) {
                b.mouseButtons.push_back(button);
            } else {
                m.AddError("", "mouse buttons are 0 (left) to 4");
            }
        }
        b.gamepadButtons = ReadGamepadButtons(entry, "gamepad");
        // The name is tested last, so mistakes in the other fields are reported even when the
        // entry is not stored.
        if (!b.name.empty()) Upsert(base.buttons, std::move(b), kSameName);
    }
    for (const JsonReader& entry : reader.ArrayOrEmpty("axes")) {
        AxisBinding a;
        a.name = entry.String("name");
        a.negative = ReadKeys(entry, "negative");
        a.positive = ReadKeys(entry, "positive");
        a.gamepadAxes = ReadGamepadAxes(entry, "gamepad");
        // The fallbacks are the defaults of AxisBinding, not the values of the entry being
        // replaced: leaving out "sensitivity" gives 3 even if the base had another speed.
        a.sensitivity = entry.Number("sensitivity", a.sensitivity);
        a.gravity = entry.Number("gravity", a.gravity);
        a.snap = entry.Bool("snap", a.snap);
        if (!a.name.empty()) Upsert(base.axes, std::move(a), kSameName);
    }
    for (const JsonReader& entry : reader.ArrayOrEmpty("gamepadKeys")) {
        const std::string keyName = entry.String("key");
        const std::optional<Key> key = Key::Find(keyName);
        if (!key) {
            if (!keyName.empty()) entry.AddError("key", "unknown key '" + keyName + "'; entry skipped");
            continue;
        }
        // Empty lists are allowed: they take a default stand-in off its key.
        KeyStandIn s{*key, ReadGamepadButtons(entry, "buttons"), ReadGamepadAxes(entry, "axes")};
        const float threshold = entry.Number("threshold", s.threshold);
        // A value outside the range, such as 0 or 1.5, is reported but does not discard the entry,
        // which keeps the default of 0.5. Zero is refused because a stick at rest would already
        // meet it.
        if (threshold > 0.0f && threshold <= 1.0f) {
            s.threshold = threshold;
        } else {
            entry.AddError("threshold", "must be above 0 and at most 1");
        }
        Upsert(base.keyStandIns, std::move(s),
               [](const KeyStandIn& a, const KeyStandIn& b) { return a.key == b.key; });
    }
    return base;
}

}  // namespace ks
