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
    struct SolidPair {
        uint64_t low;
        uint64_t high;
        std::vector<const btPersistentManifold*> manifolds;
        bool operator<(const SolidPair& o) const { return low != o.low ? low < o.low : high < o.high; }
        bool SameKey(const SolidPair& o) const { return low == o.low && high == o.high; }
    };

    void CallTrigger(World& world, const TriggerPair& pair, bool enter);
    void CallCollisionEnter(World& world, const SolidPair& pair);

    std::vector<TriggerPair> triggerPairs_;
    std::vector<SolidPair> solidPairs_;  // manifolds are only valid during Update
};

}  // namespace ks
