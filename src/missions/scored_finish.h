#pragma once
// The finish of a T mission (`Meta17` … `Meta25`). A "Moto_Meta" entry of a started run that has not
// crossed yet opens the result panel and judges the run time against three times to beat, each
// objective on its own: met, it is marked passed, counted and paid (its first-time reward the first
// time, `ZeroCoins` after), through the wallet and saved in the same frame; objective 1 also asks "ADS"
// for an interstitial. The lowest finish time is kept as the mission's best ("Highscore" …), shown on
// two labels, with a marker while no best exists. `ResetMeta17` … closes the finish again (the
// finish-open flag to 0) and puts the chain of gates back to `C0` over the next 0.1 s.

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"
#include "missions/advert_request.h"
#include "missions/finish_line.h"
#include "missions/run_timer.h"

namespace kickstand::missions {

class ScoredFinish : public FinishLine {
public:
    /// Times to beat of objectives 1, 2 and 3 (s).
    std::array<float, 3> TiempoABatir{60.0f, 75.0f, 90.0f};
    /// Result panel, opened at every judged entry.
    ks::Handle<ks::GameObject> PanelMeta;
    /// The starting-line object and its run timer, found at creation.
    ks::Handle<ks::GameObject> Crn;
    ks::Handle<RunTimer> ElTiempo;
    /// The run time, copied every frame tick; the value judged (s).
    float TiempoB = 0.0f;
    /// Result label: the finish time, " " before the finish.
    ks::Handle<ks::Text> TiempoMeta;
    /// Copies of the objectives' passed flags and pass counts.
    std::array<int, 3> PassedT{};
    std::array<int, 3> Control{};
    /// The balance as this finish shows it: read at creation, the wallet's from 0.1 s after a payment.
    int coins = 0;
    /// First-time rewards of objectives 1, 2, 3 (`PrimaryCoins`, `SecundaryCoins`, `ThirdyCoins`).
    std::array<int, 3> Coins{};
    /// Reward of an objective met again.
    int ZeroCoins = 0;
    ks::Handle<ks::Text> TextCoins;
    /// Seconds since the latest payment, and whether one happened in this scene.
    float TiempoGuardar = 0.0f;
    int StartGuardar = 0;
    /// Tick marks of the objectives, two sets.
    std::array<ks::Handle<ks::GameObject>, 3> Tick;
    std::array<ks::Handle<ks::GameObject>, 3> TickB;
    /// The two best-time labels.
    ks::Handle<ks::Text> Highscore;
    ks::Handle<ks::Text> HighscoreB;
    /// 1 while the gate chain is being put back after a reset; seconds since the reset.
    int ResetTrack = 0;
    float TimeReset = 0.0f;
    /// The gates `C0` … of the course, in order.
    std::vector<ks::Handle<ks::GameObject>> C;
    /// Mirror of the finish-open flag.
    int ON = 0;
    /// Copy of the first-result flag.
    int PrimerGuardadoHighscore = 0;
    /// Shown while no best time exists.
    ks::Handle<ks::GameObject> NoHighscore;

    /// Stores the current run time as the best and shows it (`SetHighscore`, `SetHighscore2` …).
    void SetHighscore();
    /// Marks that a first best time exists.
    void Guardar();
    /// Button operation: closes the finish and restores the gates. The argument is ignored.
    void ResetMeta(const std::string& ignored);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(ks::Collider& other) override;

protected:
    explicit ScoredFinish(const Mission& mission) : FinishLine(mission) {}

private:
    void Judge();
    void ShowBest(float best);
    void ShowTicks();
    void ShowCoins();

    AdvertRequest advert_;
};

template <int N>
class ScoredMetaOf final : public ScoredFinish {
    static_assert(N >= 17 && N <= 25, "T missions are 17 … 25");

public:
    ScoredMetaOf() : ScoredFinish(MissionByComponent(N)) {}
};

using Meta17 = ScoredMetaOf<17>;
using Meta18 = ScoredMetaOf<18>;
using Meta19 = ScoredMetaOf<19>;
using Meta20 = ScoredMetaOf<20>;
using Meta21 = ScoredMetaOf<21>;
using Meta22 = ScoredMetaOf<22>;
using Meta23 = ScoredMetaOf<23>;
using Meta24 = ScoredMetaOf<24>;
using Meta25 = ScoredMetaOf<25>;

}  // namespace kickstand::missions
