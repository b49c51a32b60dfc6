#pragma once
// The player's key and button bindings: a JSON file in the data directory ("input.json", in the
// format ReadInputBindings reads). A missing file is written with the defaults so a player can
// find and edit it; a file that cannot be read or parsed is logged and left exactly as it is (the
// player's edits are never lost), and the game runs on the defaults. Bad entries are logged and
// skipped; the good ones still apply.

#include <filesystem>
#include <string>

#include "engine/input/input_bindings.h"

namespace ks {

/// The file's name inside the data directory.
inline constexpr const char* kInputSettingsFile = "input.json";

InputBindings LoadInputSettings(const std::filesystem::path& path);

/// Writes the bindings (through a temporary file, so a crash leaves the old file whole); false
/// (logged) when it cannot.
bool SaveInputSettings(const std::filesystem::path& path, const InputBindings& bindings);

/// The JSON text of the bindings, as SaveInputSettings writes it.
std::string InputBindingsToJson(const InputBindings& bindings);

}  // namespace ks
