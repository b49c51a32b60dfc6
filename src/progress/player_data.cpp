/*
 * Keeps the reward balance in step across memory, the label and the stored value. Awake and
 * AddCoins go through SetCoins, which saves; StageAddCoins leaves that to its caller.
 */
#include "progress/player_data.h"

#include <string>

#include "engine/core/world.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"
#include "progress/wallet.h"

namespace kickstand {

ks::Handle<PlayerData> PlayerData::_instance;

void PlayerData::Awake() {
    // Going through SetCoins writes the default back, so a fresh install has 1000 stored after
    // Awake.
    SetCoins(SavedPrefs::GetInt(COINS, keys::kPlayerCoinsDefault));
}

void PlayerData::OnDestroy() {
    // Destroying a PlayerData other than the cached one leaves the cache in place.
    if (_instance.get() == this) _instance = {};
}

void PlayerData::SetCoins(int32_t value) {
    _coins = value >= 0 ? value : 0;
    if (coinText) coinText->text = std::to_string(_coins);
    SavedPrefs::SetInt(COINS, _coins);
    SavedPrefs::Save();
}

void PlayerData::StageAddCoins(int32_t prize) {
    const int32_t value = SaturatingAdd(_coins, prize);
    _coins = value >= 0 ? value : 0;
    if (coinText) coinText->text = std::to_string(_coins);
    SavedPrefs::SetInt(COINS, _coins);
}

void PlayerData::AddCoins(int32_t prize) {
    SetCoins(SaturatingAdd(_coins, prize));
}

ks::Handle<PlayerData> PlayerData::Instance() {
    // An empty handle is searched for again on the next call, so one early miss is not final.
    if (!_instance) {
        if (ks::World* world = ks::World::currentOrNull()) _instance = world->FindObjectOfType<PlayerData>();
    }
    return _instance;
}

}  // namespace kickstand
