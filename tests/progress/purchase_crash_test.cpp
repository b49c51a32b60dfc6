// A purchase and a claim are one saved change each: a process killed (SIGKILL) right after one, or at
// any moment of a stream of them, leaves the store with all of a change or none of it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/prefs_system.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "engine/store/data_directory.h"
#include "engine/store/pref_store.h"
#include "progress/hourly_reward.h"
#include "progress/magic_coins.h"
#include "progress/player_data.h"
#include "progress/vehicle_manager.h"
#include "support/kill_child.h"

namespace kickstand {
namespace {

// Gives each test its own store file. A child process changes it through a small world and dies by
// SIGKILL, then the parent opens the same file and reads what reached the disk.
class SavedChangeCrash : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs side by side out of each other's folder. The
        // path is fixed before the child starts, so both processes use the same file.
        dir_ = std::filesystem::temp_directory_path() /
               ("kickstand-purchase-crash-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path File() const { return ks::PrefsFileIn(dir_); }

    // Runs in the child: a world on the test's store with a carousel on bike 1.
    struct ShopWorld {
        // Opens the store at file and builds the shop on it. The store system is added before the
        // scene, whose components save through it.
        explicit ShopWorld(const std::filesystem::path& file) {
            world.AddSystem<ks::PrefsSystem>(file);
            world.LoadSceneNow("Shop", [this](ks::World& w) {
                MagicCoins& wallet = w.CreateObject("MagicCoins").AddComponent<MagicCoins>();
                VehicleManager& vm = w.CreateObject("Shop").AddComponent<VehicleManager>();
                for (int i = 0; i < 4; ++i)
                    vm.vehicles.push_back(&w.CreateObject("Bike" + std::to_string(i)));
                // Indexed like vehicles: bike 1 costs 20000, the amount the tests put in the
                // wallet.
                vm.coinsToSubtracts = {0, 20000, 25000, 15000};
                vm.magicCoins = &wallet;
                shop = &vm;
            });
            // One frame lets the components start before the child calls them.
            world.Frame(0.02f);
        }
        ks::PrefStore& store() { return world.System<ks::PrefsSystem>().store(); }
        ks::World world;
        ks::Handle<VehicleManager> shop;
    };

    struct ChestWorld {
        // The same arrangement with a chest and its wallet. No button, label or animation is
        // attached, so a test calls RewardUser directly.
        explicit ChestWorld(const std::filesystem::path& file) {
            world.AddSystem<ks::PrefsSystem>(file);
            world.LoadSceneNow("Chest", [this](ks::World& w) {
                w.CreateObject("PlayerData").AddComponent<PlayerData>();
                HourlyReward& r = w.CreateObject("Reward").AddComponent<HourlyReward>();
                r.randomPrizes = {50, 100};
                chest = &r;
            });
            world.Frame(0.02f);
        }
        ks::PrefStore& store() { return world.System<ks::PrefsSystem>().store(); }
        ks::World world;
        ks::Handle<HourlyReward> chest;
    };

    std::filesystem::path dir_;
};

TEST_F(SavedChangeCrash, KilledRightAfterAPurchaseKeepsPaymentOwnershipAndSelection) {
    ks::test::ExpectKilledChild(ks::test::StartKilledChild([&] {
        ShopWorld shop(File());
        shop.store().SetInt("coins", 20000);
        shop.shop->NextVehicle();
        // There is no Save call between this and the kill, and SIGKILL lets no handler or
        // destructor run. TryBuyMoto must therefore have written the whole change to disk before
        // returning.
        shop.shop->TryBuyMoto();
        raise(SIGKILL);
    }));
    const ks::PrefStore saved(File());
    // 20000 - 20000 leaves 0; the default of -1 keeps a missing key from passing as that.
    EXPECT_EQ(saved.GetInt("coins", -1), 0);
    EXPECT_EQ(saved.GetInt("MotoPurchased_1"), 1);
    EXPECT_EQ(saved.GetInt("Moto1Comprada"), 1);
    EXPECT_EQ(saved.GetInt("SelectMoto"), 1);
}

TEST_F(SavedChangeCrash, KilledRightAfterAClaimKeepsThePrizeAndTheRestartedCount) {
    ks::test::ExpectKilledChild(ks::test::StartKilledChild([&] {
        ChestWorld chest(File());
        // Puts the chest into its finished state by hand, count full and timer stopped, so that
        // RewardUser pays without a minute of frames.
        chest.chest->time = 60.0f;
        chest.chest->SetTimerOn(false);
        chest.chest->RewardUser();
        raise(SIGKILL);
    }));
    const ks::PrefStore saved(File());
    // A fresh reward wallet starts at 1000, so the rest is the prize.
    const int prize = saved.GetInt("PLAYER_COINS") - 1000;
    EXPECT_TRUE(prize == 50 || prize == 100) << prize;
    EXPECT_EQ(saved.GetFloat("TIMER_REWARD", -1.0f), 0.0f);
    EXPECT_TRUE(ks::WallClock::ParseLocal(saved.GetString("LASTSAVEDTIME"), 0)) << "saved with its instant";
}

// The child buys bike 1 over and over from a reset store; killed at some moment, the store holds either
// the reset (20000 coins, nothing owned) or a whole purchase, never the coins without the bike.
TEST_F(SavedChangeCrash, KilledAtAnyMomentOfPurchasesLeavesAWholeOneOrNone) {
    for (const int delayMilliseconds : {0, 2, 7, 19}) {
        SCOPED_TRACE("killed after " + std::to_string(delayMilliseconds) + " ms");
        // Each delay starts without a store file, so a purchase left by the previous round cannot
        // satisfy the check.
        std::filesystem::remove(File());
        int ready[2];
        // The child reports over this pipe that its first purchase is done. Without that, an early
        // kill could strike before the store holds anything to check.
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = ks::test::StartKilledChild([&] {
            close(ready[0]);
            ShopWorld shop(File());
            bool signalled = false;
            for (;;) {
                ks::PrefStore& s = shop.store();
                s.SetInt("coins", 20000);
                for (const char* key : {"MotoPurchased_1", "Moto1Comprada", "SelectMoto"}) s.DeleteKey(key);
                // Saves the coins and the three deletions together, so the reset is itself one of
                // the two states the check accepts.
                s.Save();
                // Sets the bike directly, so each pass repeats the same purchase of bike 1.
                shop.shop->currentIndex = 1;
                shop.shop->TryBuyMoto();
                // Writes one byte after the first complete purchase and then stops signalling, so
                // the loop goes on without pipe traffic.
                if (!signalled) signalled = write(ready[1], "r", 1) == 1;
            }
        });
        // With the parent's write end closed, a child that dies early makes the read return 0 and
        // fail the test; left open, the read would wait forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // The delays shift the kill to different points of the reset and purchase loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds));
        kill(child, SIGKILL);
        ks::test::ExpectKilledChild(child);

        const ks::PrefStore saved(File());
        const bool none = saved.GetInt("coins") == 20000 && !saved.HasKey("MotoPurchased_1") &&
                          !saved.HasKey("Moto1Comprada") && !saved.HasKey("SelectMoto");
        // The four values must agree. Coins at 0 without the bike, or a bike with 20000 coins
        // still there, matches neither state.
        const bool whole = saved.GetInt("coins", -1) == 0 && saved.GetInt("MotoPurchased_1") == 1 &&
                           saved.GetInt("Moto1Comprada") == 1 && saved.GetInt("SelectMoto") == 1;
        EXPECT_TRUE(none || whole) << "coins " << saved.GetInt("coins", -1) << ", bought "
                                   << saved.GetInt("MotoPurchased_1") << "/" << saved.GetInt("Moto1Comprada")
                                   << ", selected " << saved.GetInt("SelectMoto", -1);
    }
}

}  // namespace
}  // namespace kickstand
