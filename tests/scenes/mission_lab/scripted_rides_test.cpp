// Scripted rides of the lab's stop zones and of T3, steered by small autopilots in place of a player:
// each is judged and meets its time to beat, so the data file's times stay what a ride can do plus a
// margin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bike/control_hub.h"
#include "bike/keyboard_controls.h"
#include "lab_ride.h"
#include "missions/numbered_finish.h"
#include "missions/scored_finish.h"
#include "progress/wallet.h"
#include "scenes/mission_lab/lab_behaviours.h"
#include "scenes/mission_lab/lab_layout.h"

namespace kickstand {
namespace {

namespace m = missions;
using ks::Vector3;

/// Rides the hub after the keyboard's frame tick: steers at a target, holds a speed, brakes to a stop
/// on a point when told to.
class Autopilot final : public ks::Behaviour {
public:
    ks::Handle<controlHub> hub;
    ks::Handle<ks::GameObject> bike;
    std::function<Vector3()> target;
    /// km/h the pilot rides at.
    float cruise = 40.0f;
    /// Stop on the target instead of riding through it.
    bool stopOnTarget = false;

    void LateUpdate() override {
        const Vector3 to = target(), at = bike->transform().position();
        const float want = std::atan2(to.x - at.x, to.z - at.z) * 57.29578f;
        const float off = std::fmod(want - bike->transform().eulerAngles().y + 540.0f, 360.0f) - 180.0f;
        hub->Horizontal = std::clamp(off / 15.0f, -1.0f, 1.0f);
        const float kmh = MyBike::bikeSpeed, left = std::hypot(to.x - at.x, to.z - at.z);
        // Brake for a tight turn; near a stop point, slow to a walk, then stand.
        float limit = cruise;
        // The speed that still stops on the point at a steady 4 m/s².
        if (stopOnTarget) limit = std::min(cruise, left < 0.8f ? 0.0f : 3.6f * std::sqrt(8.0f * left));
        hub->Vertical = std::abs(off) > 30 && kmh > 25 ? -0.4f
                        : kmh > limit + 2              ? -0.6f
                        : kmh > limit                  ? 0.0f
                                                       : 0.6f;
    }
};

Autopilot& Pilot(test::LabRide& lab) {
    lab.tw.world().FindObjectOfType<keyboardControls>()->SetEnabled(false);
    Autopilot& p = lab.tw.world().CreateObject("Autopilot").AddComponent<Autopilot>();
    p.hub = lab.On<controlHub>("gameScenario");
    p.bike = lab.bike;
    return p;
}

template <int N, class Finish>
void RideIntoTheStopZone() {
    test::LabRide lab;
    const Vector3 zone = m::FinishVariantOf(N).stopZone->low;
    const Vector3 line = lab.tw.Find(m::MissionByComponent(N).startLine)->transform().position();
    lab.Teleport({line.x, lab::kFlatTop + 1, line.z + 10}, 180);
    Autopilot& p = Pilot(lab);
    p.cruise = 70.0f;
    p.stopOnTarget = true;
    p.target = [&] { return zone; };
    ks::Handle<Finish> finish = lab.FinishOf<Finish>(N);
    for (int i = 0; i < 1500 && finish->MetaCruzada == 0; ++i) lab.tw.Step();
    ASSERT_EQ(finish->MetaCruzada, 1) << "stopped in the zone and judged";
    EXPECT_TRUE(finish->PanelGanador->activeSelf())
        << "ridden in " << finish->TiempoB << " s for " << finish->TiempoABatir;
    EXPECT_EQ(Wallet::Balance(), finish->PrimaryCoins);
    EXPECT_EQ(lab.tw.Problems(), "");
}

TEST(MissionLabRides, AScriptedRideStopsInMissionSixsZoneWithinItsTime) {
    RideIntoTheStopZone<6, m::Meta6>();
}

TEST(MissionLabRides, AScriptedRideStopsInMissionFifteensZoneWithinItsTime) {
    RideIntoTheStopZone<15, m::Meta15>();
}

TEST(MissionLabRides, AScriptedRideThroughT3sGatesMeetsEveryObjective) {
    test::LabRide lab;
    ks::Handle<m::Meta19> t3 = lab.FinishOf<m::Meta19>(19);
    lab.Teleport(lab::kLineT3 + Vector3{-8, 1, 0}, 90);
    Autopilot& p = Pilot(lab);
    p.target = [&] {
        for (const auto& gate : t3->C)
            if (gate->activeSelf()) return gate->transform().position();
        return t3->transform().position();
    };
    for (int i = 0; i < 4000 && t3->MetaCruzada == 0; ++i) lab.tw.Step();
    ASSERT_EQ(t3->MetaCruzada, 1) << "every gate passed and the lowered finish reached";
    EXPECT_EQ((std::array{t3->PassedT[0], t3->PassedT[1], t3->PassedT[2]}), (std::array{1, 1, 1}))
        << "ridden in " << t3->TiempoB << " s";
    EXPECT_EQ(Wallet::Balance(), t3->Coins[0] + t3->Coins[1] + t3->Coins[2]);
    EXPECT_EQ(lab.On<LabAdsStandIn>("ADS")->interstitials, 1);
    EXPECT_EQ(lab.tw.Problems(), "");
}

}  // namespace
}  // namespace kickstand
