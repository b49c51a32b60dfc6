#pragma once
// The best run's ghost on the next try: from the tick the player crosses the starting line, the ghost
// bike takes the best run's pose after the same number of ticks past its own crossing, and hides when
// the track runs out or the run restarts. The saved setting "ghosts" (1 by default) turns it off.

#include <cstddef>
#include <optional>

#include "engine/core/behaviour.h"
#include "replay/run_record.h"
#include "scenes/prefabs/ghost_bike.h"

namespace kickstand {

/// The saved setting that shows ghosts (1) or not (0).
inline constexpr const char* kGhostsKey = "ghosts";
/// Whether ghosts are shown (missing: shown).
bool GhostsShown();

class LevelGhost final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LevelGhost"; }

    GhostBike ghost;

    /// The run the ghost rides from now on (kept until the scene ends).
    void Follow(RunRecord best);
    const std::optional<RunRecord>& best() const { return best_; }
    /// The player crossed the starting line: the ghost starts from its own crossing.
    void Begin();
    /// Hides the ghost (a restart); it starts again at the next crossing.
    void Stop();
    bool riding() const { return riding_; }
    /// The best run's tick the ghost shows.
    std::size_t shownTick() const { return shown_; }

    void FixedUpdate() override;
    void Update() override;

private:
    void Show(const PoseSample& pose);

    std::optional<RunRecord> best_;
    bool riding_ = false;
    bool ticked_ = false;
    std::size_t next_ = 0;
    std::size_t shown_ = 0;
};

}  // namespace kickstand
