#pragma once
// The AdvertLab's own helpers: keys that press its buttons (so an input script can run the lab) and a
// read-out of the stored coins, the offer's restart count and the publisher's last call.

#include "engine/core/behaviour.h"

namespace ks {
class Button;
class Text;
}  // namespace ks

namespace kickstand {

class AdmobManager1;
class AdmobManager2;

/// F1 the menu video, F2 the publisher's coin video, F3 the offer's video, F4 and F5 open the win and
/// lose panels, F6 the restart button (the riding keys stay the bike's). Keys reach it only while no
/// advert holds the input.
class AdvertLabKeys final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AdvertLabKeys"; }
    ks::Handle<ks::Button> video, watchAd, restart, offer;
    ks::Handle<ks::GameObject> winPanel, losePanel;
    void Update() override;
};

/// Greys the menu's video button once its one video per visit is used up (or none could be had).
class AdvertLabVideoButton final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AdvertLabVideoButton"; }
    ks::Handle<ks::Button> button;
    ks::Handle<AdmobManager2> admob;
    void Update() override;
};

class AdvertLabReadout final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AdvertLabReadout"; }
    ks::Handle<ks::Text> text;
    ks::Handle<AdmobManager1> ads;
    void Update() override;

private:
    float sinceRefresh_ = 1.0f;
};

}  // namespace kickstand
