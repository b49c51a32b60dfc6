#pragma once
// The one way game code reaches saved values: ints, floats and texts under exact, case-sensitive keys.
// Every call passes straight through to the engine's preference store; an absent key reads as the
// caller's default. Changes reach the file within a second, at scene loads, pauses and quit, or at once
// on Save, in one transaction: set every value of one change (a purchase, a claim), then Save once.

#include <string>
#include <string_view>

namespace kickstand {

class SavedPrefs {
public:
    SavedPrefs() = delete;

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes every pending change now; false (logged by the store) when that failed.
    static bool Save();

    /// Booleans are stored as the ints 1 and 0.
    static void SetBool(std::string_view key, bool value);
    /// True only when the key holds 1; a missing key reads false.
    static bool GetBool(std::string_view key);
    /// A missing key is written with `defaultValue`, which is returned.
    static bool GetBool(std::string_view key, bool defaultValue);
};

}  // namespace kickstand
