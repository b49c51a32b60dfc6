// The carousel, the garage's purchase panels, the selection buttons and the level's bike choice, on
// small scenes with the wallet on "MagicCoins".

#include <gtest/gtest.h>

#include <array>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/assets_manager.h"
#include "progress/bike_purchase_panel.h"
#include "progress/magic_coins.h"
#include "progress/magic_moto.h"
#include "progress/player_data.h"
#include "progress/saved_prefs.h"
#include "progress/vehicle_manager.h"
#include "progress/wallet.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Creates the wallet with a text label attached, so tests can compare the shown balance with the
// stored one.
ks::Handle<MagicCoins> AddWallet(ks::World& world) {
    ks::GameObject& label = world.CreateObject("CoinsLabel");
    ks::Text& text = label.AddComponent<ks::Text>();
    MagicCoins& wallet = world.CreateObject("MagicCoins").AddComponent<MagicCoins>();
    wallet.coinsText = &text;
    return &wallet;
}

// Makes a button with a child object for its text. The carousel scene never assigns buyButtonText,
// so VehicleManager has to find that child for Label to work.
ks::Button& AddButton(ks::World& world, const std::string& name, ks::Transform* parent = nullptr) {
    ks::GameObject& o = world.CreateObject(name, parent);
    o.AddComponent<ks::RectTransform>();
    o.AddComponent<ks::Image>();
    ks::Button& b = o.AddComponent<ks::Button>();
    ks::GameObject& label = world.CreateObject("Text", &o.transform());
    label.AddComponent<ks::RectTransform>();
    label.AddComponent<ks::Text>();
    return b;
}

// The carousel over four bike models, as the shop builds it.
struct Carousel {
    // Coins are stored first, then before runs, then the scene is built, so a test can seed any
    // key the shop reads while starting. With 0 coins the key stays absent, as on a fresh install.
    explicit Carousel(ks::test::TestWorld& tw, int coins = 0, std::function<void()> before = {}) : tw(tw) {
        if (coins) tw.prefs().SetInt("coins", coins);
        if (before) before();
        tw.Build([this](ks::World& world) {
            wallet = AddWallet(world);
            VehicleManager& vm = world.CreateObject("Shop").AddComponent<VehicleManager>();
            for (int i = 0; i < 4; ++i)
                vm.vehicles.push_back(&world.CreateObject("Bike" + std::to_string(i)));
            // The position is the bike number in both lists: 0 is free and bike 3 costs 15000.
            vm.coinsToSubtracts = {0, 20000, 25000, 15000};
            vm.magicCoins = wallet;
            vm.BuyButton = &AddButton(world, "Buy");
            vm.ImageCoin = &world.CreateObject("Coin");
            vm.NoMoneyHintObj = &world.CreateObject("NoMoney");
            // The hint starts hidden, so seeing it later means that a refused purchase showed it.
            vm.NoMoneyHintObj->SetActive(false);
            vm.leftButton = &AddButton(world, "Left");
            vm.rightButton = &AddButton(world, "Right");
            shop = &vm;
        });
        // One frame starts the shop, which picks the bike and fills in the label.
        tw.Step();
    }
    std::string Label() const { return shop->buyButtonText->text; }
    bool Shown(int i) const { return shop->vehicles[static_cast<std::size_t>(i)]->activeSelf(); }

    ks::test::TestWorld& tw;
    ks::Handle<MagicCoins> wallet;
    ks::Handle<VehicleManager> shop;
};

TEST(Carousel, FreshInstallShowsTheFreeBikeSelected) {
    ks::test::TestWorld tw;
    Carousel c(tw);
    EXPECT_EQ(c.shop->currentIndex, 0);
    EXPECT_TRUE(c.Shown(0));
    EXPECT_FALSE(c.Shown(1));
    // The label reads "selected" in Chinese; a bike for sale shows its price there instead.
    EXPECT_EQ(c.Label(), "已选择");
    EXPECT_FALSE(c.shop->ImageCoin->activeSelf()) << "no coin icon beside a bike the player has";
    // There is nothing to the left of the first bike, so its arrow is hidden.
    EXPECT_FALSE(c.shop->leftButton->gameObject().activeSelf());
    EXPECT_TRUE(c.shop->rightButton->gameObject().activeSelf());
    EXPECT_EQ(c.wallet->coinsText->text, "0");
}

TEST(Carousel, BuyingBikeOneAtItsPriceOrOneCoinShort) {
    struct Case {
        const char* why;
        int coins;
        bool bought;
    };
    for (const Case& k : {Case{"20000 buys it and leaves 0", 20000, true},
                          Case{"19999 is refused with the hint", 19999, false}}) {
        SCOPED_TRACE(k.why);
        ks::test::TestWorld tw;
        Carousel c(tw, k.coins);
        // Moves from bike 0 to bike 1, whose price of 20000 the label then shows.
        c.shop->NextVehicle();
        EXPECT_EQ(c.Label(), "20000");
        EXPECT_TRUE(c.shop->ImageCoin->activeSelf());
        c.shop->TryBuyMoto();
        const ks::PrefStore& saved = tw.prefs();
        if (k.bought) {
            EXPECT_EQ(saved.GetInt("coins"), 0);
            EXPECT_EQ(saved.GetInt("MotoPurchased_1"), 1);
            EXPECT_EQ(saved.GetInt("Moto1Comprada"), 1) << "the garage panel must not sell it again";
            EXPECT_EQ(saved.GetInt("SelectMoto"), 1);
            EXPECT_EQ(c.Label(), "已选择");
            EXPECT_EQ(c.wallet->coinsText->text, "0");
        } else {
            // The log text says "not enough coins" in Chinese.
            EXPECT_TRUE(tw.log().Contains("金币不足"));
            EXPECT_TRUE(c.shop->NoMoneyHintObj->activeSelf());
            EXPECT_EQ(saved.GetInt("coins"), 19999);
            // A refusal must leave no trace: no ownership key, no selection and the balance
            // untouched.
            EXPECT_FALSE(saved.HasKey("MotoPurchased_1"));
            EXPECT_FALSE(saved.HasKey("SelectMoto"));
            // 0.9 s and then 1.1 s after the press bracket the hint's 1 s on either side.
            tw.Simulate(0.9f);
            EXPECT_TRUE(c.shop->NoMoneyHintObj->activeSelf());
            tw.Simulate(0.2f);
            EXPECT_FALSE(c.shop->NoMoneyHintObj->activeSelf()) << "the hint stays for 1 s";
        }
    }
}

TEST(Carousel, BrowsingToABikeForSaleAndBackKeepsTheSelection) {
    ks::test::TestWorld tw;
    Carousel c(tw);
    c.shop->NextVehicle();
    c.shop->NextVehicle();
    EXPECT_TRUE(c.Shown(2));
    // The default of -1 shows that the key is still missing: neither starting nor browsing to
    // bikes 1 and 2 has saved a choice. Returning to bike 0, which the player owns, writes 0.
    EXPECT_EQ(tw.prefs().GetInt("SelectMoto", -1), -1) << "browsing onto a bike for sale selects nothing";
    c.shop->PreviousVehicle();
    c.shop->PreviousVehicle();
    EXPECT_TRUE(c.Shown(0));
    EXPECT_FALSE(c.shop->leftButton->gameObject().activeSelf());
    EXPECT_EQ(tw.prefs().GetInt("SelectMoto", -1), 0) << "saved again on the way back";
}

TEST(Carousel, ABikeOwnedAlreadyIsNeverSoldAgain) {
    ks::test::TestWorld tw;
    // Sets the garage panel's key and leaves the carousel's own unset, so ownership has to be
    // accepted from either. 50000 coins would cover the price of 15000, which means that lack of
    // money cannot be what stops the sale.
    Carousel c(tw, 50000, [&] { tw.prefs().SetInt("Moto3Comprada", 1); });
    for (int i = 0; i < 3; ++i) c.shop->NextVehicle();
    EXPECT_EQ(c.Label(), "已选择") << "bought at the garage panel counts in the carousel";
    c.shop->TryBuyMoto();
    c.shop->TryBuyMoto();
    EXPECT_EQ(tw.prefs().GetInt("coins"), 50000);
    EXPECT_EQ(tw.prefs().GetInt("SelectMoto"), 3) << "browsing onto it selected it";
}

TEST(Carousel, ASavedSelectionOutsideTheBikesShowsBikeZero) {
    // One value below the range, the first one past it and one further out.
    for (int stored : {7, -1, 4}) {
        SCOPED_TRACE(stored);
        ks::test::TestWorld tw;
        Carousel c(tw, 0, [&] { tw.prefs().SetInt("SelectMoto", stored); });
        EXPECT_EQ(c.shop->currentIndex, 0);
        EXPECT_TRUE(c.Shown(0));
        EXPECT_EQ(c.Label(), "已选择");
    }
}

TEST(Carousel, MoreBikesThanPricesIsAnErrorAndTheUnpricedOneIsLeftOut) {
    ks::test::TestWorld tw;
    ks::Handle<VehicleManager> shop;
    tw.Build([&](ks::World& world) {
        VehicleManager& vm = world.CreateObject("Shop").AddComponent<VehicleManager>();
        // Bike 4 has no entry in the price list below.
        for (int i = 0; i < 5; ++i) vm.vehicles.push_back(&world.CreateObject("Bike" + std::to_string(i)));
        vm.coinsToSubtracts = {0, 20000, 25000, 15000};
        shop = &vm;
    });
    tw.Step();
    EXPECT_TRUE(tw.log().Contains(ks::LogLevel::Error, "5 vehicles but 4 prices"));
    // Six steps are more than the list holds. The carousel has to stop at bike 3, the last one
    // with a price, without wrapping round to 0.
    for (int i = 0; i < 6; ++i) shop->NextVehicle();
    EXPECT_EQ(shop->currentIndex, 3);
    // Find is empty for an inactive object, so the unpriced bike is not on show.
    EXPECT_FALSE(tw.Find("Bike4"));
}

// The purchase panel of one bike, as the garage builds it, with its hint template registered.
struct Panel {
    // Stores the coins, then builds bike 3's panel with its cover and buy button.
    Panel(ks::test::TestWorld& tw, int coins, int price) : tw(tw) {
        // Registered before the scene exists, because AssetsManager remembers a failed lookup and
        // would go on missing the hint.
        AssetsManager::RegisterTemplate({"NoMoneyHintText", [](ks::GameObject& root) {
                                             root.AddComponent<ks::RectTransform>();
                                             root.AddComponent<ks::Text>().text = "金币不足";
                                         }});
        tw.prefs().SetInt("coins", coins);
        tw.Build([this, price](ks::World& world) {
            wallet = AddWallet(world);
            ks::GameObject& cover = world.CreateObject("PanelMoto3");
            ks::GameObject& holder = world.CreateObject("Moto3Purchase");
            BMOTO3& p = holder.AddComponent<BMOTO3>();
            p.BMoto = &AddButton(world, "BMoto3", &holder.transform());
            // Starts switched off, so an enabled button proves that the panel compared balance and
            // price.
            p.BMoto->interactable = false;
            p.MotoCuesta = price;
            p.magicCoins = wallet;
            p.PanelMoto = &cover;
            panel = &p;
        });
        tw.Step();
    }
    ks::test::TestWorld& tw;
    ks::Handle<MagicCoins> wallet;
    ks::Handle<BikePurchasePanel> panel;
};

TEST(PurchasePanel, BikeThreeAtItsPriceExactly) {
    ks::test::TestWorld tw;
    Panel p(tw, 15000, 15000);
    EXPECT_TRUE(p.panel->BMoto->interactable) << "a balance equal to the price enables the button";
    // Sent by name with the price as text, in the form a button event would use.
    EXPECT_TRUE(p.panel->gameObject().SendMessage("ComprarMoto3", "15000"));
    EXPECT_EQ(tw.prefs().GetInt("coins"), 0);
    EXPECT_EQ(tw.prefs().GetInt("Moto3Comprada"), 1);
    // The garage and the carousel keep ownership under different keys, so a purchase in one has to
    // set both.
    EXPECT_EQ(tw.prefs().GetInt("MotoPurchased_3"), 1) << "the carousel must not sell it again";
    EXPECT_EQ(p.wallet->coinsText->text, "0");
    // The cover is checked after a frame, while the saved keys above are read straight after the
    // message.
    tw.Step();
    EXPECT_FALSE(p.panel->PanelMoto->activeSelf()) << "the panel uncovers the bike's selection button";
}

TEST(PurchasePanel, TwoClicksInOneFramePayOnce) {
    ks::test::TestWorld tw;
    // 40000 would pay for two bikes at 15000, so only the ownership check can stop the second
    // click. One payment leaves 25000.
    Panel p(tw, 40000, 15000);
    p.panel->ComprarMoto();
    p.panel->ComprarMoto();
    EXPECT_EQ(tw.prefs().GetInt("coins"), 25000);
    EXPECT_TRUE(tw.log().Contains("owned already"));
}

TEST(PurchasePanel, ARewardEarnedAfterAPurchaseIsNotOverwrittenByTheDelayedSave) {
    ks::test::TestWorld tw;
    Panel p(tw, 15000, 15000);
    p.panel->ComprarMoto();
    tw.Simulate(0.5f);
    // The purchase brings the balance to 0 and this adds 500. A late save that wrote the balance
    // remembered from the purchase would put it back to 0.
    Wallet::Earn(500);  // a finish or an advert pays 0.5 s later
    // Runs to 1.5 s after the purchase, to give a delayed save time to happen.
    tw.Simulate(1.0f);
    EXPECT_EQ(tw.prefs().GetInt("coins"), 500);
    EXPECT_EQ(p.wallet->coins, 500) << "the wallet follows the stored balance";
}

TEST(PurchasePanel, NotEnoughCoinsShowsAHintCopyForASecond) {
    ks::test::TestWorld tw;
    Panel p(tw, 14999, 15000);
    p.panel->ComprarMoto();
    p.panel->ComprarMoto();
    EXPECT_EQ(tw.prefs().GetInt("coins"), 14999);
    EXPECT_FALSE(tw.prefs().HasKey("Moto3Comprada"));
    EXPECT_TRUE(tw.log().Contains("金币不足"));
    tw.Step();
    // The holder has the buy button as a child and each refused press adds its own hint: 1 + 2 =
    // 3. After another 1.1 s both hints are gone and the button remains.
    EXPECT_EQ(p.panel->transform().childCount(), 3) << "the button and one hint copy per press";
    tw.Simulate(1.1f);
    EXPECT_EQ(p.panel->transform().childCount(), 1);
    EXPECT_TRUE(p.panel->PanelMoto->activeSelf());
}

TEST(SelectionButtons, LightTheSelectedPairAndRefuseABikeNotOwned) {
    ks::test::TestWorld tw;
    // Bike 2 is owned through its saved key and bike 0 by default; bike 3 is not.
    tw.prefs().SetInt("MotoPurchased_2", 1);
    ks::Handle<MagicMoto> buttons;
    std::array<ks::Handle<ks::Image>, 8> images;
    tw.Build([&](ks::World& world) {
        MagicMoto& mm = world.CreateObject("MagicMoto").AddComponent<MagicMoto>();
        // The order sets the digits of lit(): bike n owns digits 2n and 2n + 1, so bike 2 lights
        // the fifth and sixth, "00001100".
        ks::Handle<ks::GameObject>* slots[] = {&mm.M, &mm.m, &mm.M1, &mm.m1, &mm.M2, &mm.m2, &mm.M3, &mm.m3};
        for (std::size_t i = 0; i < 8; ++i) {
            ks::GameObject& o = world.CreateObject("img" + std::to_string(i));
            images[i] = &o.AddComponent<ks::Image>();
            *slots[i] = &o;
        }
        buttons = &mm;
    });
    tw.Step();
    auto lit = [&] {
        std::string s;
        // Reads whether the image component is enabled, not whether its object is active.
        for (const auto& i : images) s += i->enabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(lit(), "11000000");
    buttons->gameObject().SendMessage("Moto2");
    tw.Step();
    EXPECT_EQ(tw.prefs().GetInt("SelectMoto"), 2);
    EXPECT_EQ(lit(), "00001100");
    buttons->Moto3();
    tw.Step();
    EXPECT_EQ(tw.prefs().GetInt("SelectMoto"), 2) << "bike 3 is not owned";
    // Writes the key directly, past the ownership check of the buttons, to see how the images take
    // a value with no bike behind it.
    tw.prefs().SetInt("SelectMoto", 9);
    tw.Step();
    EXPECT_EQ(lit(), "00001100") << "a value outside the bikes changes no image";
}

TEST(GaragePanels, ShowTheChosenPanelOnly) {
    ks::test::TestWorld tw;
    ks::Handle<Garage> garage;
    tw.Build([&](ks::World& world) {
        Garage& g = world.CreateObject("Garage").AddComponent<Garage>();
        g.PanelMoto = &world.CreateObject("PanelMoto");
        g.PanelMoto1 = &world.CreateObject("PanelMoto1");
        g.PanelMoto2 = &world.CreateObject("PanelMoto2");
        g.PanelMoto3 = &world.CreateObject("PanelMoto3");
        garage = &g;
    });
    // Chooses a panel by message name; the panels are switched in the frame that follows.
    garage->gameObject().SendMessage("MotoGarage2");
    tw.Step();
    EXPECT_FALSE(garage->PanelMoto->activeSelf());
    EXPECT_TRUE(garage->PanelMoto2->activeSelf());
    EXPECT_FALSE(garage->PanelMoto3->activeSelf());
    // With no panel for 5, the last valid choice has to stay on screen.
    garage->MenuGarage = 5;
    tw.Step();
    EXPECT_TRUE(garage->PanelMoto2->activeSelf()) << "another value changes nothing";
}

TEST(LevelBike, TheSavedSelectionKeepsItsBikeAndCameraActive) {
    struct Case {
        const char* why;
        int stored;
        // Two digits per bike, the model and then its camera: bike 1 is the third and fourth.
        const char* active;  // Moto Cam Moto1 Cam1 Moto2 Cam2 Moto3 Cam3
    };
    const Case cases[] = {
        {"bike 3: only its pair", 3, "00000011"},
        {"bike 1: its pair; pair 3 as the level built it (off)", 1, "00110000"},
        {"7 is no bike: logged, bike 0", 7, "11000000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        ks::test::TestWorld tw;
        // Saved before the scene is built, so the choice is there when the script starts.
        tw.prefs().SetInt("SelectMoto", k.stored);
        std::array<ks::Handle<ks::GameObject>, 8> objects;
        tw.Build([&](ks::World& world) {
            SelectMotoScr& s = world.CreateObject("SelectMoto").AddComponent<SelectMotoScr>();
            ks::Handle<ks::GameObject>* slots[] = {&s.Moto,  &s.Cam,  &s.Moto1, &s.Cam1,
                                                   &s.Moto2, &s.Cam2, &s.Moto3, &s.Cam3};
            for (std::size_t i = 0; i < 8; ++i) {
                objects[i] = &world.CreateObject("o" + std::to_string(i));
                *slots[i] = objects[i];
            }
            // Pair 3 starts switched off. For a stored 3 the script therefore has to turn it on,
            // while for the other rows the last two zeros are simply how the scene began.
            objects[6]->SetActive(false);
            objects[7]->SetActive(false);
        });
        tw.Step();
        std::string active;
        for (const auto& o : objects) active += o->activeSelf() ? '1' : '0';
        EXPECT_EQ(active, k.active);
        // The warning is tied to the stored 7 in both directions: valid bikes must not log it.
        EXPECT_EQ(tw.log().Contains(ks::LogLevel::Warning, "no bike"), k.stored == 7);
    }
}

}  // namespace
}  // namespace kickstand
