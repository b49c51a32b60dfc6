#pragma once
// Every saved key of the progress, menu and advert code, with its type and the default a reader gets
// when it is absent. The names are stored data: they stay exactly as written ("langaugeINT" too).
// The mission keys live with the mission catalogue.

#include <array>
#include <string>
#include <string_view>

namespace kickstand::keys {

/// The coin balance (int, 0).
inline constexpr std::string_view kCoins = "coins";
/// The hourly reward's own balance (int, 1000).
inline constexpr std::string_view kPlayerCoins = "PLAYER_COINS";
inline constexpr int kPlayerCoinsDefault = 1000;
/// Bike 1, 2 or 3 bought at its purchase panel (int 0/1, 0): "Moto1Comprada" ... "Moto3Comprada".
std::string MotoComprada(int bike);
/// Bike 0 ... 3 bought in the shop carousel (int 0/1; 1 for bike 0, else 0): "MotoPurchased_0" ...
std::string MotoPurchased(int bike);
int MotoPurchasedDefault(int bike);
/// The bike the player rides, 0 ... 3 (int, 0).
inline constexpr std::string_view kSelectMoto = "SelectMoto";
/// Seconds counted towards the hourly reward (float, 0).
inline constexpr std::string_view kTimerReward = "TIMER_REWARD";
/// When the reward timer was last saved (text; absent reads as now).
inline constexpr std::string_view kLastSavedTime = "LASTSAVEDTIME";
/// Restarts since the rewarded-video offer was last used (int, 0).
inline constexpr std::string_view kReintentosVideo = "ReintentosVideo";
/// The rewarded-video offer has been used once (int 0/1, 0).
inline constexpr std::string_view kFirstRewarded = "firstRewarded";
/// Interface language: 0 English, 1 Spanish (int, 0).
inline constexpr std::string_view kLanguage = "langaugeINT";
/// A language has been chosen once (int 0/1, 0).
inline constexpr std::string_view kFirst = "first";
/// Sound: 0 on, 1 off (int, 0).
inline constexpr std::string_view kSoundInt = "SoundINT";
/// Riding-licence level; above 2 the menu lets the player equip bike 1 (int, 0).
inline constexpr std::string_view kMotoCarnet = "MotoCarnet";
/// 1 shows the touch controls without a touch screen (int, 0).
inline constexpr std::string_view kTouchControls = "touch_controls";

enum class SavedType { Int, Float, Text };

/// One row of the index: a text default of "now" stands for the current local date and time.
struct SavedKey {
    std::string_view key;
    SavedType type;
    std::string_view defaultValue;
};

/// The index of every key above, one bike key per bike.
inline constexpr std::array<SavedKey, 19> kProgressKeys{{
    {"coins", SavedType::Int, "0"},           {"PLAYER_COINS", SavedType::Int, "1000"},
    {"Moto1Comprada", SavedType::Int, "0"},   {"Moto2Comprada", SavedType::Int, "0"},
    {"Moto3Comprada", SavedType::Int, "0"},   {"MotoPurchased_0", SavedType::Int, "1"},
    {"MotoPurchased_1", SavedType::Int, "0"}, {"MotoPurchased_2", SavedType::Int, "0"},
    {"MotoPurchased_3", SavedType::Int, "0"}, {"SelectMoto", SavedType::Int, "0"},
    {"TIMER_REWARD", SavedType::Float, "0"},  {"LASTSAVEDTIME", SavedType::Text, "now"},
    {"ReintentosVideo", SavedType::Int, "0"}, {"firstRewarded", SavedType::Int, "0"},
    {"langaugeINT", SavedType::Int, "0"},     {"first", SavedType::Int, "0"},
    {"SoundINT", SavedType::Int, "0"},        {"MotoCarnet", SavedType::Int, "0"},
    {"touch_controls", SavedType::Int, "0"},
}};

}  // namespace kickstand::keys
