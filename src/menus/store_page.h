#pragma once
// The store page address, a setting: "storePageUrl" in data/settings.json.

#include <string>

namespace kickstand {

inline constexpr const char* kSettingsFile = "settings.json";

/// The address as the settings file has it; empty (logged once) when the file or the field is missing or
/// bad. It is checked again when opened.
const std::string& StorePageUrl();

}  // namespace kickstand
