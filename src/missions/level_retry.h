#pragma once
// The buttons of a mission's interface in the Level. Retry puts the mission back to its start as the
// restart controls do: the run stopped, the finish opened again (a T mission's gates back to the first
// and its finish raised), the obstacles and the bike back at their start poses, the bike held upright
// for 0.1 s, the result panels hidden. Next opens the Level on the board's next mission; Menu goes
// back to the menu.

#include <string>
#include <vector>

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"

namespace kickstand {

class LevelRetry final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LevelRetry"; }

    /// The mission's launcher index.
    std::size_t mission = 0;
    ks::Handle<controlHub> hub;
    ks::Handle<ks::GameObject> startLine, finish, obstacleReset;
    /// The level's bikes, each put back at its start pose.
    std::vector<ks::Handle<ks::GameObject>> bikes;
    /// Hidden by a retry (result panels, collision panel).
    std::vector<ks::Handle<ks::GameObject>> panels;
    /// How long the restart flag is held (s).
    float restartHold = 0.1f;

    void Retry(const std::string& ignored = {});
    void Next(const std::string& ignored = {});
    void Menu(const std::string& ignored = {});

    void Awake() override;
    void Update() override;

private:
    float restartFor_ = 0.0f;
};

/// The mission after this one in launcher order (T9 is followed by 1).
std::size_t NextLevelMission(std::size_t mission);

}  // namespace kickstand
