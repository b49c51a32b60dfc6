#pragma once
// The finish lift of T mission Tk (`CC1` … `CC9`): holds the finish object high above the course while
// the finish-open flag ("ON", "ON2" …) is 0 and lowers it into place, in one step, while it is 1. It
// closes the finish at level start. The positions are constants of the game's level.

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "missions/mission_catalogue.h"

namespace kickstand::missions {

struct LiftPositions {
    ks::Vector3 high;
    ks::Vector3 low;
};

/// Where lift k holds and drops its finish (world, m).
constexpr LiftPositions LiftPositionsOf(int k) {
    switch (k) {
        case 1:
            return {{-163.3f, 80.05f, -551.8f}, {-163.6f, 49.5f, -551.8f}};
        case 2:
            return {{-692.273f, 80.05f, -226.5626f}, {-692.273f, 49.5f, -226.5626f}};
        case 3:
            return {{613.4f, 80.05f, 575.0f}, {613.4f, 6.0f, 575.0f}};
        case 4:
            return {{-88.0f, 80.05f, 897.0f}, {-88.0f, 6.0f, 897.0f}};
        case 5:
            return {{115.2f, 82.05f, -633.4f}, {115.2f, 49.0f, -633.4f}};
        case 6:
            return {{-249.8f, 82.05f, -3.9f}, {-249.8f, 49.0f, -3.9f}};
        case 7:
            return {{1254.66f, 142.05f, 849.1f}, {1254.66f, 111.7f, 849.1f}};
        case 8:
            return {{955.7f, 78.9f, -7.2f}, {955.7f, 49.0f, -7.2f}};
        default:
            return {{-490.0065f, 137.95f, -1032.843f}, {-490.0065f, 103.0f, -1032.843f}};
    }
}

class FinishLift : public ks::Behaviour {
public:
    std::string_view typeName() const override { return mission_.finishLift; }
    const Mission& mission() const { return mission_; }

    /// The finish object of the mission.
    ks::Handle<ks::GameObject> Meta;
    /// The last value read from the finish-open flag; written to it at creation.
    int ON = 0;

    const LiftPositions& positions() const { return positions_; }

    void Awake() override;
    void Update() override;

protected:
    explicit FinishLift(const Mission& mission) : mission_(mission), positions_(LiftPositionsOf(mission.t)) {}

private:
    const Mission& mission_;
    LiftPositions positions_;
};

template <int K>
class CCOf final : public FinishLift {
public:
    CCOf() : FinishLift(ScoredMission(K)) {}
};

using CC1 = CCOf<1>;
using CC2 = CCOf<2>;
using CC3 = CCOf<3>;
using CC4 = CCOf<4>;
using CC5 = CCOf<5>;
using CC6 = CCOf<6>;
using CC7 = CCOf<7>;
using CC8 = CCOf<8>;
using CC9 = CCOf<9>;

}  // namespace kickstand::missions
