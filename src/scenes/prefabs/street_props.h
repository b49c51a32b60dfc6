#pragma once
// Breakable street props: a bin, a stack of crates and a road barrier. Each is a trigger round a few
// held pieces; hit fast enough the pieces fall and scatter, a puff of dust and a crash sound play, its
// sign is knocked away, and 20 s later the debris removes itself. Every prop has synthesised 3D sounds.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/vector3.h"

namespace ks {
class Material;
class Mesh;
class World;
}  // namespace ks

namespace kickstand {

class CollisionDestroy;

enum class StreetPropKind { Bin, Crates, Barrier };

struct StreetPropLook {
    std::shared_ptr<ks::Mesh> box, cylinder, puff;
    std::shared_ptr<ks::Material> bin, crate, barrier, sign, dust;
    /// Knocks and crashes, a few of each so repeated hits differ.
    std::vector<ks::AudioClipPtr> knocks, crashes;
};

StreetPropLook MakeStreetPropLook();

CollisionDestroy& BuildStreetProp(ks::World& world, const StreetPropLook& look, StreetPropKind kind,
                                  ks::Vector3 foot, float yaw, int minVelocityToDestroy);

}  // namespace kickstand
