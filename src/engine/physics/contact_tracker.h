#pragma once
// Turns Bullet's contact manifolds into the game's events: trigger entry and exit once per collider
// pair, and collision entry once per pair of touching objects.
//
// After each step the touching pairs are read from the dispatcher's manifolds (not from a ghost
// object's pair cache, which only knows bounding boxes and fires early) and compared with the last
// step's by set difference. Pairs are sorted by creation serials, so the order of the calls is stable.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collision.h"

class btDispatcher;
class btPersistentManifold;

namespace ks {

class Collider;
class GameObject;
class Rigidbody;
class World;

class ContactTracker {
public:
    /// Reads the manifolds after a step and calls exits, then entries, then collision entries.
    void Update(World& world, btDispatcher& dispatcher);
    /// The collider left physics: its trigger pairs end now (their exits are called) and its
    /// collision pairs are dropped.
    void Forget(World& world, const Collider& collider);
    /// A body left physics: its collision pairs are dropped.
    void ForgetSerial(uint64_t serial);

private:
    struct TriggerPair {
        uint64_t triggerSerial;
        uint64_t otherSerial;
        Handle<Collider> trigger;
        Handle<Collider> other;
        bool operator<(const TriggerPair& o) const {
            return triggerSerial != o.triggerSerial ? triggerSerial < o.triggerSerial
                                                    : otherSerial < o.otherSerial;
        }
        bool operator==(const TriggerPair& o) const {
            return triggerSerial == o.triggerSerial && otherSerial == o.otherSerial;
        }
    };
    /// One manifold of a pair of solid objects (a compound has one per child shape).
    struct SolidManifold {
        uint64_t low;
        uint64_t high;
        const btPersistentManifold* manifold;
        bool operator<(const SolidManifold& o) const { return low != o.low ? low < o.low : high < o.high; }
    };
    struct SolidPair {
        uint64_t low;
        uint64_t high;
        bool operator<(const SolidPair& o) const { return low != o.low ? low < o.low : high < o.high; }
    };
    /// What one side of a new contact hears.
    struct CollisionView {
        Handle<GameObject> receivers[2];
        Collision collision;
    };

    void CallTrigger(World& world, const TriggerPair& pair, bool enter);
    /// Both sides' views of a new pair whose manifolds are manifolds_[first, first + count).
    void AddCollisionViews(uint64_t low, uint64_t high, size_t first, size_t count);

    std::vector<TriggerPair> triggerPairs_;
    std::vector<SolidPair> solidPairs_;
    // Scratch of Update, kept to spare the allocations of every tick.
    struct Candidate {
        TriggerPair pair;
        bool touching;
    };
    std::vector<Candidate> candidates_;
    std::vector<TriggerPair> now_, exits_, entries_;
    std::vector<SolidManifold> manifolds_;  // valid only during Update
    std::vector<SolidPair> solidNow_;
    std::vector<CollisionView> views_;
};

}  // namespace ks
