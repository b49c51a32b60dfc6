#pragma once
// The coin balance, kept in one place: the stored "coins". Earnings and payments are changes applied to
// the stored balance at the moment they happen, never a copy written back, so two writers in one scene
// (a finish and an advert reward, the shop and the chest) cannot undo each other. Neither call saves:
// a caller that changes more than the balance (a purchase: balance, ownership, selection) sets
// everything, then calls SavedPrefs::Save once, so a crash keeps all of the change or none of it.

#include <string_view>

namespace kickstand {

/// The log line of a payment the balance cannot cover.
inline constexpr std::string_view kNotEnoughCoinsLog = "Ya no tengo coins ptabida";

/// a + b, held at the int range's ends instead of wrapping.
int SaturatingAdd(int a, int b);

class Wallet {
public:
    Wallet() = delete;

    /// The stored balance (never below 0; a stored negative reads as 0).
    static int Balance();
    /// Adds `amount` (≥ 0) to the stored balance, held at 2^31 − 1; returns the new balance. A negative
    /// amount is a programmer error: logged, nothing changes.
    static int Earn(int amount);
    /// Takes `amount` (≥ 0) from the stored balance; a payment that would go below 0 is refused with
    /// kNotEnoughCoinsLog and changes nothing. True when paid.
    static bool Pay(int amount);
};

}  // namespace kickstand
