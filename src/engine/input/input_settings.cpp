/*
 * Writes the input bindings as JSON text and reads them back from the settings file. Saving goes
 * through a temporary file that is renamed over the real one, so the old settings stay in place
 * until the new text is complete. Loading falls back to the default bindings at each step that can
 * fail, and it saves only when it finds no file, so a file with a mistake in it is not
 * overwritten.
 */
#include "engine/input/input_settings.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace ks {

namespace {

// Starting from array() makes an empty list come out as [] and not as null; the other list helpers
// do the same.
nlohmann::json KeyNames(const std::vector<Key>& keys) {
    nlohmann::json out = nlohmann::json::array();
    for (const Key k : keys) out.push_back(std::string(k.name()));
    return out;
}

nlohmann::json ButtonNames(const std::vector<GamepadButton>& buttons) {
    nlohmann::json out = nlohmann::json::array();
    for (const GamepadButton g : buttons) out.push_back(std::string(NameOf(g)));
    return out;
}

nlohmann::json AxisNames(const std::vector<GamepadAxisInput>& axes) {
    nlohmann::json out = nlohmann::json::array();
    for (const GamepadAxisInput& a : axes) out.push_back(NameOf(a));
    return out;
}

}  // namespace

std::string InputBindingsToJson(const InputBindings& bindings) {
    nlohmann::json doc;
    doc["buttons"] = nlohmann::json::array();
    for (const ButtonBinding& b : bindings.buttons) {
        // Keys and gamepad buttons are stored by name, but mouse buttons stay plain numbers.
        doc["buttons"].push_back({{"name", b.name},
                                  {"keys", KeyNames(b.keys)},
                                  {"mouse", b.mouseButtons},
                                  {"gamepad", ButtonNames(b.gamepadButtons)}});
    }
    doc["axes"] = nlohmann::json::array();
    for (const AxisBinding& a : bindings.axes) {
        nlohmann::json axis = {{"name", a.name},
                               {"negative", KeyNames(a.negative)},
                               {"positive", KeyNames(a.positive)},
                               {"gamepad", AxisNames(a.gamepadAxes)},
                               {"sensitivity", a.sensitivity},
                               {"gravity", a.gravity},
                               {"snap", a.snap}};
        doc["axes"].push_back(axis);
    }
    doc["gamepadKeys"] = nlohmann::json::array();
    for (const KeyStandIn& s : bindings.keyStandIns) {
        doc["gamepadKeys"].push_back({{"key", std::string(s.key.name())},
                                      {"buttons", ButtonNames(s.buttons)},
                                      {"axes", AxisNames(s.axes)},
                                      {"threshold", s.threshold}});
    }
    // nlohmann::json keeps object members sorted by name, so "axes" comes before "buttons" in the
    // text whatever the order of the assignments above.
    return doc.dump(2) + "\n";
}

bool SaveInputSettings(const std::filesystem::path& path, const InputBindings& bindings) {
    // The temporary file sits next to the target, which keeps the rename inside one directory.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << InputBindingsToJson(bindings);
        out.close();  // a full disk shows here, at the last bytes
        if (!out) {
            Log::Warning("input: cannot write " + temporary.string() + "; bindings not saved");
            // Removing the partial file is a best effort; its error is ignored because the failure
            // has already been logged.
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::Warning("input: cannot replace " + path.string() + " (" + ec.message() +
                     "); bindings not saved");
        // The rename error is already in the log, so ec can be reused here.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

InputBindings LoadInputSettings(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        InputBindings defaults = InputBindings::Defaults();
        // The result is not needed: a failed save logs itself, and the game runs on the defaults
        // either way.
        SaveInputSettings(path, defaults);
        return defaults;
    }
    Result<std::string> text = ReadFile(path);
    if (!text.ok()) {
        Log::Error("input: " + text.error() + "; using the default bindings");
        return InputBindings::Defaults();
    }
    Result<nlohmann::json> doc = JsonFile::Parse(text.value(), path.string());
    if (!doc.ok()) {
        Log::Error("input: " + doc.error() + "; using the default bindings and leaving the file as it is");
        return InputBindings::Defaults();
    }
    // Text such as [] or 3 is valid JSON but has no members to read bindings from.
    if (!doc.value().is_object()) {
        Log::Error("input: " + path.string() +
                   ": expected an object with \"buttons\" and \"axes\"; using the default bindings");
        return InputBindings::Defaults();
    }
    const JsonReader reader(doc.value(), path.string());
    InputBindings bindings = ReadInputBindings(reader);
    // Comes after the bindings are read, since the reader has nothing to report before that.
    reader.LogErrors();
    return bindings;
}

}  // namespace ks
