#pragma once
// The finish of a numbered mission (`Meta1` … `Meta16`) on its finish object. A bike's "Moto_Meta"
// collider entering it, while the run is going and the finish was not yet crossed, is judged against
// the time to beat (in the hundredths the labels show; equal passes). A pass asks "ADS" for an
// interstitial, opens the winner panel, marks the mission passed, counts the pass and pays the
// first-pass or later-pass reward through the wallet, saved in the same frame; a fail opens the loser
// panel. Either way the finish time is shown and the crossed flag raised until `ResetMeta…`, so one run
// is judged and paid once.
//
// The coin label shows the balance before the reward at the pass and follows the wallet from 0.1 s
// later; the finish never writes "coins" itself. Stop-zone members bob their trigger object so a bike
// standing in the zone is entered again every third of a second; block members show their block once
// told to, for the rest of the scene.

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"
#include "missions/advert_request.h"
#include "missions/finish_line.h"
#include "missions/finish_variants.h"
#include "missions/run_timer.h"

namespace ks {
class Rigidbody;
}

namespace kickstand::missions {

class NumberedFinish : public FinishLine {
public:
    /// Time to beat (s).
    float TiempoABatir = 60.0f;
    ks::Handle<ks::GameObject> PanelGanador;
    ks::Handle<ks::GameObject> PanelPerdedor;
    /// The starting-line object and its run timer, found at creation.
    ks::Handle<ks::GameObject> Crn;
    ks::Handle<RunTimer> ElTiempo;
    /// The run time, copied from the run timer every frame tick; the value judged (s).
    float TiempoB = 0.0f;
    /// Result label: the finish time, " " before the judgement.
    ks::Handle<ks::Text> TiempoMeta;
    /// Copy of the passed flag.
    int Passed = 0;
    /// The balance as this finish shows it: read at creation, the wallet's from 0.1 s after a pass.
    int coins = 0;
    /// Rewards of the first pass and of every later one.
    int PrimaryCoins = 0;
    int SecundaryCoins = 0;
    ks::Handle<ks::Text> TextCoins;
    /// Seconds since the latest pass, and whether one happened in this scene.
    float TiempoGuardar = 0.0f;
    int StartGuardar = 0;
    /// Copy of the pass count.
    int Control = 0;
    /// First-pass marker, shown while the mission was never passed.
    ks::Handle<ks::GameObject> TextPrimary;

    /// Stop zone: the bobbed object carrying the trigger (the finish object itself when empty).
    ks::Handle<ks::GameObject> MetaCol;
    /// Stop zone: the bobbing clock (s) and 1 while the bobbing is halted after a judgement.
    float MoverMeta = 0.0f;
    int MoverMetaInt = 0;
    /// Stop zone: the bike's speed as velocity length × 100.
    float Speed = 0.0f;
    /// Stop zone: the bike's rigid body.
    ks::Handle<ks::Rigidbody> rb;

    /// Block members: the block object and 1 once it is to be shown.
    ks::Handle<ks::GameObject> Block;
    int intbolck = 0;

    const FinishVariant& variant() const { return variant_; }

    /// Button operation: opens the finish again (and resumes the bobbing). The argument is ignored.
    void ResetMeta(const std::string& ignored);
    /// Block members' button operation: shows the block from the next frame tick on.
    void ActivarBlock(const std::string& ignored);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(ks::Collider& other) override;

protected:
    NumberedFinish(const Mission& mission, FinishVariant variant) : FinishLine(mission), variant_(variant) {}

private:
    void Judge();
    void ShowCoins();

    FinishVariant variant_;
    AdvertRequest advert_;
};

template <int N>
class MetaOf final : public NumberedFinish {
    static_assert(N >= 1 && N <= 16, "numbered missions are 1 … 16");

public:
    MetaOf() : NumberedFinish(MissionByComponent(N), FinishVariantOf(N)) {}
};

using Meta1 = MetaOf<1>;
using Meta2 = MetaOf<2>;
using Meta3 = MetaOf<3>;
using Meta4 = MetaOf<4>;
using Meta5 = MetaOf<5>;
using Meta6 = MetaOf<6>;
using Meta7 = MetaOf<7>;
using Meta8 = MetaOf<8>;
using Meta9 = MetaOf<9>;
using Meta10 = MetaOf<10>;
using Meta11 = MetaOf<11>;
using Meta12 = MetaOf<12>;
using Meta13 = MetaOf<13>;
using Meta14 = MetaOf<14>;
using Meta15 = MetaOf<15>;
using Meta16 = MetaOf<16>;

}  // namespace kickstand::missions
