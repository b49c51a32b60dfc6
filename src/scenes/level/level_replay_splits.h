#pragma once
// Split times on the HUD: as the bike passes each split (a T mission's gates C0 ... Cn, a numbered
// mission's every quarter of the route) the label shows the time since the starting line and, against
// the best run, the difference: green when ahead, red when behind, for 2 s.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"
#include "replay/run_recorder.h"
#include "scenes/level/level_replay_profile.h"

namespace kickstand {

inline constexpr float kSplitShowSeconds = 2.0f;
inline constexpr ks::Color kAheadColour{0.4f, 1.0f, 0.45f, 1.0f};
inline constexpr ks::Color kBehindColour{1.0f, 0.4f, 0.35f, 1.0f};

struct Split {
    float time = 0.0f;
    /// This run's time less the best's (s); empty without a best.
    std::optional<float> difference;
};

class LevelSplits final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LevelSplits"; }

    ks::Handle<ks::Text> label;
    ks::Handle<RunRecorder> recorder;

    /// The run crossed the starting line: splits at these distances along `route`, against the best's
    /// times (as many, or none). `gates` names them C0 ... rather than by quarter.
    void Begin(const AutopilotRoute& route, std::vector<float> distances,
               std::vector<std::optional<float>> best, bool gates);
    /// The run restarted or ended: no more splits, the label cleared.
    void Stop();
    /// The splits passed so far in this run.
    const std::vector<Split>& passed() const { return passed_; }

    void Update() override;

private:
    void Announce(std::size_t k, float time);

    std::optional<RouteProgress> progress_;
    std::vector<float> distances_;
    std::vector<std::optional<float>> best_;
    std::vector<Split> passed_;
    std::size_t seen_ = 0;
    bool gates_ = false;
    float showFor_ = 0.0f;
};

}  // namespace kickstand
