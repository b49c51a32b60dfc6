/*
 * Works on the stored coins without keeping a balance in memory: Earn and Pay reject negative
 * amounts, read through Balance and store the new total.
 */
#include "progress/wallet.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand {

int SaturatingAdd(int a, int b) {
    // The sum is formed in a wider type because int overflow is undefined; 2147483647 + 1 is then
    // clamped to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Wallet::Balance() {
    return std::max(0, SavedPrefs::GetInt(keys::kCoins, 0));
}

int Wallet::Earn(int amount) {
    if (amount < 0) {
        ks::Log::Error("Wallet::Earn given a negative amount (" + std::to_string(amount) + "); use Pay");
        return Balance();
    }
    const int balance = SaturatingAdd(Balance(), amount);
    SavedPrefs::SetInt(keys::kCoins, balance);
    return balance;
}

bool Wallet::Pay(int amount) {
    if (amount < 0) {
        ks::Log::Error("Wallet::Pay given a negative amount (" + std::to_string(amount) + "); use Earn");
        return false;
    }
    const int balance = Balance();
    // Both values are at least 0 here, so the subtraction cannot overflow: 15000 - 20000 gives
    // -5000 and is refused.
    if (balance - amount < 0) {
        ks::Log::Info(std::string(kNotEnoughCoinsLog));
        return false;
    }
    SavedPrefs::SetInt(keys::kCoins, balance - amount);
    return true;
}

}  // namespace kickstand
