/*
 * Forwards typed reads and writes to ks::Prefs and builds booleans on the int calls, so a boolean
 * and an int under one key are the same value. No setter here calls Save; that is left to the
 * caller.
 */
#include "progress/saved_prefs.h"

#include "engine/store/prefs.h"

namespace kickstand {

void SavedPrefs::SetInt(std::string_view key, int value) {
    ks::Prefs::SetInt(key, value);
}
int SavedPrefs::GetInt(std::string_view key, int defaultValue) {
    return ks::Prefs::GetInt(key, defaultValue);
}
void SavedPrefs::SetFloat(std::string_view key, float value) {
    ks::Prefs::SetFloat(key, value);
}
float SavedPrefs::GetFloat(std::string_view key, float defaultValue) {
    return ks::Prefs::GetFloat(key, defaultValue);
}
void SavedPrefs::SetString(std::string_view key, std::string_view value) {
    ks::Prefs::SetString(key, value);
}
std::string SavedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return ks::Prefs::GetString(key, defaultValue);
}
bool SavedPrefs::HasKey(std::string_view key) {
    return ks::Prefs::HasKey(key);
}
void SavedPrefs::DeleteKey(std::string_view key) {
    ks::Prefs::DeleteKey(key);
}
void SavedPrefs::DeleteAll() {
    ks::Prefs::DeleteAll();
}
bool SavedPrefs::Save() {
    return ks::Prefs::Save();
}

void SavedPrefs::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}
// An int other than 1 reads as false, so a stored 2 gives false.
bool SavedPrefs::GetBool(std::string_view key) {
    return GetInt(key, 0) == 1;
}
bool SavedPrefs::GetBool(std::string_view key, bool defaultValue) {
    // HasKey is asked first because GetInt with a default of 0 cannot tell an absent key from a
    // stored 0. The default is set here but not saved.
    if (!HasKey(key)) {
        SetBool(key, defaultValue);
        return defaultValue;
    }
    return GetBool(key);
}

}  // namespace kickstand
