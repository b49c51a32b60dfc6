/*
 * Tests two separate coin balances inside a test world: the one stored under "coins", reached
 * through MagicCoins and the static Wallet calls, and the one under "PLAYER_COINS", reached
 * through PlayerData. Both scene structs build an object and a label, step the world once and keep
 * handles to the components. A test then changes the balance and compares up to three places that
 * must agree: the component's value, the label's text and the stored preference. The label may lag
 * the component by a frame, so some checks need a Step first.
 */
#include "progress/wallet.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "progress/magic_coins.h"
#include "progress/player_data.h"
#include "progress/saved_prefs.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// A scene with a wallet on "MagicCoins" showing its balance on a label.
struct WalletScene {
    // A negative storedCoins leaves "coins" unset, which is how a fresh install is reproduced; 0
    // would store a real zero. The preference is set before the scene is built, so it is there
    // when the wallet first loads.
    explicit WalletScene(ks::test::TestWorld& tw, int storedCoins = -1) : tw(tw) {
        if (storedCoins >= 0) tw.prefs().SetInt("coins", storedCoins);
        tw.Build([this](ks::World& world) {
            ks::GameObject& label = world.CreateObject("CoinsLabel");
            text = &label.AddComponent<ks::Text>();
            ks::GameObject& object = world.CreateObject("MagicCoins");
            wallet = &object.AddComponent<MagicCoins>();
            wallet->coinsText = text;
        });
        // Tests read the coins and the label right after construction, so the first frame has to
        // run here.
        tw.Step();
    }
    ks::test::TestWorld& tw;
    ks::Handle<ks::Text> text;
    ks::Handle<MagicCoins> wallet;
};

TEST(Wallet, FreshInstallShowsNoCoins) {
    ks::test::TestWorld tw;
    WalletScene scene(tw);
    EXPECT_EQ(scene.wallet->coins, 0);
    EXPECT_EQ(scene.text->text, "0");
}

TEST(Wallet, PaymentsAndEarnings) {
    struct Case {
        const char* why;
        int balance;
        enum { Subtract, Add } op;
        int amount;
        int expected;
        bool refusedLog;
    };
    // A negative amount through addCoins is a payment: -30 from 20 is refused and leaves 20, while
    // -20 reaches exactly 0. At kMax, adding 1 would overflow an int, so the balance must stay
    // put.
    const Case cases[] = {
        {"subtract 10 from 5 is refused", 5, Case::Subtract, 10, 5, true},
        {"subtract 10 from 10 leaves 0", 10, Case::Subtract, 10, 0, false},
        {"pay 30 from 20 through addCoins is refused too", 20, Case::Add, -30, 20, true},
        {"pay 20 from 20 through addCoins", 20, Case::Add, -20, 0, false},
        {"earn 1 at the top holds there", kMax, Case::Add, 1, kMax, false},
        {"earn 250", 100, Case::Add, 250, 350, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new world per case keeps the log and stored balance of one case out of the next.
        ks::test::TestWorld tw;
        WalletScene scene(tw, c.balance);
        if (c.op == Case::Subtract)
            scene.wallet->subtractCoins(c.amount);
        else
            scene.wallet->addCoins(c.amount);
        EXPECT_EQ(scene.wallet->coins, c.expected);
        EXPECT_EQ(scene.text->text, std::to_string(c.expected));
        EXPECT_EQ(tw.prefs().GetInt("coins"), c.expected) << "the change is applied to the stored balance";
        EXPECT_EQ(tw.log().Contains("Ya no tengo coins ptabida"), c.refusedLog);
    }
}

TEST(Wallet, FollowsChangesOtherWritersMakeFromTheNextFrame) {
    ks::test::TestWorld tw;
    WalletScene scene(tw, 100);
    // A finish pays while the shop's wallet holds 100: nothing may write 100 back over it.
    Wallet::Earn(900);
    scene.wallet->inicio();
    EXPECT_EQ(scene.text->text, "100") << "inicio shows the held value, then reloads";
    // The held value is already 100 + 900 = 1000 while the label still says 100; the next Step
    // brings the label up to date.
    EXPECT_EQ(scene.wallet->coins, 1000);
    tw.Step();
    EXPECT_EQ(scene.text->text, "1000");
    scene.wallet->subtractCoins(300);
    scene.wallet->SaveCoins("SaveCoins");
    EXPECT_EQ(tw.prefs().GetInt("coins"), 700);
    EXPECT_FALSE(tw.prefs().HasUnsavedChanges()) << "SaveCoins writes the store to disk";
}

TEST(Wallet, StoredNegativeBalanceReadsAsZero) {
    ks::test::TestWorld tw;
    tw.prefs().SetInt("coins", -40);
    EXPECT_EQ(Wallet::Balance(), 0);
    EXPECT_FALSE(Wallet::Pay(1));
    // Earning counts from the zero that was read: 0 + 5 gives 5, not -40 + 5 = -35.
    EXPECT_EQ(Wallet::Earn(5), 5);
}

struct RewardWalletScene {
    explicit RewardWalletScene(ks::test::TestWorld& tw) {
        tw.Build([this](ks::World& world) {
            ks::GameObject& object = world.CreateObject("PlayerData");
            text = &object.AddComponent<ks::Text>();
            data = &object.AddComponent<PlayerData>();
            data->coinText = text;
        });
        tw.Step();
    }
    ks::Handle<ks::Text> text;
    ks::Handle<PlayerData> data;
};

TEST(PlayerData, FreshInstallStoresAThousandAtOnce) {
    ks::test::TestWorld tw;
    RewardWalletScene scene(tw);
    EXPECT_EQ(scene.text->text, "1000");
    EXPECT_EQ(tw.prefs().GetInt("PLAYER_COINS"), 1000);
    EXPECT_FALSE(tw.prefs().HasUnsavedChanges());
    EXPECT_EQ(PlayerData::Instance().get(), scene.data.get());
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(tw.prefs().GetInt("coins", -1), -1) << "the two balances never mix";
}

TEST(PlayerData, NeverBelowZeroAndHeldAtTheTop) {
    ks::test::TestWorld tw;
    RewardWalletScene scene(tw);
    scene.data->SetCoins(-50);
    EXPECT_EQ(scene.data->Coins(), 0);
    EXPECT_EQ(scene.text->text, "0");
    EXPECT_EQ(tw.prefs().GetInt("PLAYER_COINS"), 0);
    scene.data->SetCoins(kMax);
    scene.data->AddCoins(100);
    EXPECT_EQ(tw.prefs().GetInt("PLAYER_COINS"), kMax);
}

TEST(PlayerData, InstanceIsEmptyWithoutOne) {
    ks::test::TestWorld tw;
    tw.Build([](ks::World& world) { world.CreateObject("Nothing"); });
    EXPECT_FALSE(PlayerData::Instance());
}

}  // namespace
}  // namespace kickstand
