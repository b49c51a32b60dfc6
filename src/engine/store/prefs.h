#pragma once
// The game's view of the preference store: static calls that reach the process's active PrefStore.
//
// The application opens the store and makes it active (ActivePrefsScope); game components only call
// Prefs::GetInt and friends. With no active store the calls still work on an in-memory store, after one
// warning, so a test or tool that forgot to open one runs on but saves nothing. Main thread only.

#include <string>
#include <string_view>

#include "engine/store/pref_store.h"

namespace ks {

namespace Prefs {

/// Makes `store` the one every call below reaches; nullptr returns to the in-memory fallback.
void SetActive(PrefStore* store);
/// The active store, or the in-memory fallback (warning once each time the fallback comes into use).
PrefStore& Active();

inline void SetInt(std::string_view key, int value) {
    Active().SetInt(key, value);
}
inline void SetFloat(std::string_view key, float value) {
    Active().SetFloat(key, value);
}
inline void SetString(std::string_view key, std::string_view value) {
    Active().SetString(key, value);
}
inline int GetInt(std::string_view key, int defaultValue = 0) {
    return Active().GetInt(key, defaultValue);
}
inline float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Active().GetFloat(key, defaultValue);
}
inline std::string GetString(std::string_view key, std::string_view defaultValue = "") {
    return Active().GetString(key, defaultValue);
}
inline bool HasKey(std::string_view key) {
    return Active().HasKey(key);
}
inline void DeleteKey(std::string_view key) {
    Active().DeleteKey(key);
}
inline void DeleteAll() {
    Active().DeleteAll();
}
/// Writes pending changes now; false (logged) if that failed.
inline bool Save() {
    return Active().Save();
}

}  // namespace Prefs

/// Makes a store active for its lifetime, then restores whichever was active before.
class ActivePrefsScope {
public:
    explicit ActivePrefsScope(PrefStore& store);
    ~ActivePrefsScope();
    ActivePrefsScope(const ActivePrefsScope&) = delete;
    ActivePrefsScope& operator=(const ActivePrefsScope&) = delete;

private:
    PrefStore* previous_;
};

}  // namespace ks
