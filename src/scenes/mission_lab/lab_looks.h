#pragma once
// The MissionLab's building blocks: drawn objects, trigger boxes, bands painted on the flat, and the
// arches of starting lines, finishes and gates, each kind one mesh painted in its own colours.

#include <memory>
#include <string>

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace ks {
class GameObject;
class Material;
class Mesh;
class Transform;
class World;
}  // namespace ks

namespace kickstand::lab {

/// The look shared by every arch and painted mark.
struct ArchLooks {
    std::shared_ptr<ks::Mesh> gate, keyGate, finish, startPosts;
    std::shared_ptr<ks::Material> painted, checker, startBand, stopZone;
};
ArchLooks MakeArchLooks();

/// A drawn object.
ks::GameObject& Show(ks::World& w, const std::string& name, std::shared_ptr<ks::Mesh> mesh,
                     std::shared_ptr<ks::Material> material, ks::Transform* parent = nullptr,
                     bool shadows = true);
/// A trigger box on an object (size and centre in its local space, m).
void AddTrigger(ks::GameObject& o, ks::Vector3 size, ks::Vector3 centre = {});
/// A band painted on the flat, `size` across (x) and along (z) before the turn by `yaw`.
void PaintBand(ks::World& w, const std::string& name, ks::Vector3 at, float yaw, ks::Vector2 size,
               std::shared_ptr<ks::Material> material);
/// A starting line across a lane (12 m wide) facing `yaw`: its object with the trigger, arch and band;
/// the start trigger and run timer are the caller's.
ks::GameObject& StartLine(ks::World& w, const ArchLooks& looks, const std::string& name, ks::Vector3 at,
                          float yaw);
/// A finish arch over a lane with its trigger; the finish component is the caller's.
ks::GameObject& FinishArch(ks::World& w, const ArchLooks& looks, std::string name, ks::Vector3 at, float yaw,
                           ks::Vector3 triggerSize, ks::Vector3 triggerCentre);
/// Where to stop: a painted box on the flat, yellow posts at its corners and a red sign on a tall pole.
void StopZoneMarks(ks::World& w, const ArchLooks& looks, const std::string& name, ks::Vector3 ground);

}  // namespace kickstand::lab
