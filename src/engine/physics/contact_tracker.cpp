/*
 * Sorts the manifolds left by a step into trigger candidates and solid pairs, then compares both
 * with what the previous Update remembered. A pair is taken up once one of its points touches, and
 * is carried over for as long as Bullet still reports a point for it. Both remembered lists must
 * stay sorted by serial, because the next Update searches and diffs them in that order. Behaviours
 * are called last, when the new lists are already in place, so a hook that leads to Forget or
 * ForgetSerial edits the current state. Collision data is copied out of the manifolds beforehand,
 * while trigger calls go through handles.
 */
#include "engine/physics/contact_tracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <iterator>

#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_tag.h"
#include "engine/physics/rigidbody.h"

namespace ks {

namespace {

// A pair starts touching when its surfaces meet and stays so while Bullet keeps any contact point
// (within its breaking threshold of about 2 cm): the margin keeps resting contacts from flickering.
constexpr float kTouchDistance = 0.0f;

// The cast is unchecked, so the user pointer of a collision object that reaches the tracker must
// be null or point to a PhysicsTag.
const physics::PhysicsTag* TagOf(const btCollisionObject* o) {
    return static_cast<const physics::PhysicsTag*>(o->getUserPointer());
}

bool Touching(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= kTouchDistance) return true;
    return false;
}

/// Calls f on every awake behaviour of an active object. Trigger and collision calls reach disabled
/// behaviours too (as in the engine the game was written for), so they can enable themselves.
template <class F>
void CallBehaviours(World& world, GameObject* object, const char* hook, F&& f) {
    // Null is an ordinary input: the body slot from ReceiversOf stays empty when collider and body
    // share an object.
    if (!object || !object->activeInHierarchy() || object->destroyPending()) return;
    const auto& components = object->components();
    // Goes by index and reads the size anew each round, because f may add components and growth
    // would invalidate iterators.
    for (size_t i = 0; i < components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components[i].get());
        if (!b || !b->awoken() || b->destroyPending()) continue;
        world.Guard(*b, hook, [&] { f(*b); });
        // The hook just run may have deactivated the object; its remaining behaviours then hear
        // nothing.
        if (!object->activeInHierarchy()) return;
    }
}

/// The objects that hear about a collider's contacts: its own and, when another, its body's.
std::pair<Handle<GameObject>, Handle<GameObject>> ReceiversOf(const Collider& c) {
    Handle<GameObject> own = &c.gameObject();
    Handle<GameObject> body;
    // Without the comparison, an object that holds both the collider and its body would be told
    // twice about one contact.
    if (Handle<Rigidbody> rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        body = &rb->gameObject();
    return {own, body};
}

}  // namespace

void ContactTracker::Update(World& world, btDispatcher& dispatcher) {
    candidates_.clear();
    manifolds_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet can keep a manifold for a pair that is near but has no contact point yet; that
        // counts as no contact.
        if (m->getNumContacts() == 0) continue;
        const physics::PhysicsTag* tag0 = TagOf(m->getBody0());
        const physics::PhysicsTag* tag1 = TagOf(m->getBody1());
        if (!tag0 || !tag1) continue;
        const bool trigger0 = tag0->collider && tag0->collider->isTrigger();
        const bool trigger1 = tag1->collider && tag1->collider->isTrigger();
        // Two triggers do not notice each other.
        if (trigger0 && trigger1) continue;
        if (trigger0 || trigger1) {
            const physics::PhysicsTag& trigger = trigger0 ? *tag0 : *tag1;
            const physics::PhysicsTag& other = trigger0 ? *tag1 : *tag0;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                // Each point is resolved by itself, with the index of the side opposite the
                // trigger, so one manifold may yield candidates for several colliders.
                Collider* o = physics::ColliderOfTag(other, trigger0 ? pt.m_index1 : pt.m_index0);
                if (!o || o->isTrigger()) continue;
                candidates_.push_back({{trigger.serial, o->tag_.serial, trigger.collider, o},
                                       pt.getDistance() <= kTouchDistance});
            }
            continue;
        }
        // Ordering the serials makes the key independent of which body Bullet lists first: 9 and 4
        // give low 4, high 9 either way round.
        manifolds_.push_back({std::min(tag0->serial, tag1->serial), std::max(tag0->serial, tag1->serial), m});
    }

    // Trigger pairs now touching: new ones must touch, known ones only stay near.
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& a, const Candidate& b) { return a.pair < b.pair; });
    now_.clear();
    // Collapses each run of equal pairs into one entry, which leaves now_ sorted and without
    // duplicates, as the set differences below require.
    for (size_t i = 0; i < candidates_.size();) {
        size_t j = i;
        bool touching = false;
        while (j < candidates_.size() && candidates_[j].pair == candidates_[i].pair)
            touching |= candidates_[j++].touching;
        const bool known =
            std::binary_search(triggerPairs_.begin(), triggerPairs_.end(), candidates_[i].pair);
        // With its points all at 0.01, a known pair stays and a new one has to wait.
        if (touching || known) now_.push_back(candidates_[i].pair);
        i = j;
    }
    exits_.clear();
    entries_.clear();
    // With A and B remembered and B and C present now, exits_ receives A and entries_ receives C.
    // Both differences need the old list, so the swap must come after them.
    std::set_difference(triggerPairs_.begin(), triggerPairs_.end(), now_.begin(), now_.end(),
                        std::back_inserter(exits_));
    std::set_difference(now_.begin(), now_.end(), triggerPairs_.begin(), triggerPairs_.end(),
                        std::back_inserter(entries_));
    std::swap(triggerPairs_, now_);

    // Solid pairs: the manifolds of one pair side by side, in the dispatcher's order within a pair.
    std::stable_sort(manifolds_.begin(), manifolds_.end());
    // A solid pair that is not found again simply drops out; no call marks its end.
    solidNow_.clear();
    views_.clear();
    for (size_t i = 0; i < manifolds_.size();) {
        size_t j = i;
        bool touching = false;
        while (j < manifolds_.size() && manifolds_[j].low == manifolds_[i].low &&
               manifolds_[j].high == manifolds_[i].high)
            touching |= Touching(*manifolds_[j++].manifold);
        const SolidPair key{manifolds_[i].low, manifolds_[i].high};
        const bool known = std::binary_search(solidPairs_.begin(), solidPairs_.end(), key);
        // A known pair is carried over without views, so its collision entry is not repeated while
        // the contact lasts.
        if (known || touching) {
            solidNow_.push_back(key);
            // Views are built before any behaviour runs: a hook may remove a body, and its manifolds.
            if (!known) AddCollisionViews(key.low, key.high, i, j - i);
        }
        i = j;
    }
    std::swap(solidPairs_, solidNow_);

    // Forget changes triggerPairs_ and solidPairs_ but not the lists walked here, so a hook that
    // leads to it leaves these iterators valid.
    for (const TriggerPair& p : exits_) CallTrigger(world, p, false);
    for (const TriggerPair& p : entries_) CallTrigger(world, p, true);
    for (const CollisionView& v : views_)
        for (const Handle<GameObject>& r : v.receivers)
            CallBehaviours(world, r.get(), "OnCollisionEnter",
                           [&](Behaviour& b) { b.OnCollisionEnter(v.collision); });
}

// The pairs are taken out of triggerPairs_ before the first exit is called. A hook that leads back
// here for the same collider therefore finds them gone and does not cause a second exit.
void ContactTracker::Forget(World& world, const Collider& collider) {
    const uint64_t serial = collider.tag_.serial;
    std::vector<TriggerPair> ended;
    std::erase_if(triggerPairs_, [&](const TriggerPair& p) {
        const bool involved = p.triggerSerial == serial || p.otherSerial == serial;
        if (involved) ended.push_back(p);
        return involved;
    });
    ForgetSerial(serial);
    for (const TriggerPair& p : ended) CallTrigger(world, p, false);
}

// Erasing keeps the order of the rest, which the binary search in Update relies on. If a dropped
// pair touches again, it counts as new and is announced again.
void ContactTracker::ForgetSerial(uint64_t serial) {
    std::erase_if(solidPairs_, [&](const SolidPair& p) { return p.low == serial || p.high == serial; });
}

// Tells the trigger's side about the other collider first, then the other side about the trigger.
// If either collider is already gone, nobody is called.
void ContactTracker::CallTrigger(World& world, const TriggerPair& pair, bool enter) {
    Collider* trigger = pair.trigger.get();
    Collider* other = pair.other.get();
    if (!trigger || !other) return;
    const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
    auto call = [&](GameObject* receiver, Collider& about) {
        // Held as a handle and resolved before each behaviour, since an earlier behaviour's hook
        // may have destroyed the collider.
        Handle<Collider> aboutHandle = &about;
        CallBehaviours(world, receiver, hook, [&](Behaviour& b) {
            Collider* a = aboutHandle.get();
            if (!a) return;
            if (enter) {
                b.OnTriggerEnter(*a);
            } else {
                b.OnTriggerExit(*a);
            }
        });
    };
    const auto [triggerOwn, triggerBody] = ReceiversOf(*trigger);
    const auto [otherOwn, otherBody] = ReceiversOf(*other);
    for (GameObject* receiver : {triggerOwn.get(), triggerBody.get()})
        if (Collider* o = pair.other.get()) call(receiver, *o);
    for (GameObject* receiver : {otherOwn.get(), otherBody.get()})
        if (Collider* t = pair.trigger.get()) call(receiver, *t);
}

// Builds one view per side from the same manifolds. Normals, impulse and relative velocity are
// seen from the self side, so they have opposite signs in the two views.
void ContactTracker::AddCollisionViews(uint64_t low, uint64_t high, size_t first, size_t count) {
    // Both sides' views are built before any behaviour runs: a hook may remove a body, and with it
    // the manifolds.
    for (const uint64_t self : {low, high}) {
        CollisionView v;
        const physics::PhysicsTag* selfTag = nullptr;
        const physics::PhysicsTag* otherTag = nullptr;
        Collider* selfCollider = nullptr;
        for (size_t k = first; k < first + count; ++k) {
            const btPersistentManifold* m = manifolds_[k].manifold;
            // Decided per manifold, so the manifolds of one pair need not list the two bodies in
            // the same order.
            const bool selfIs0 = TagOf(m->getBody0())->serial == self;
            selfTag = TagOf(selfIs0 ? m->getBody0() : m->getBody1());
            otherTag = TagOf(selfIs0 ? m->getBody1() : m->getBody0());
            for (int i = 0; i < m->getNumContacts(); ++i) {
                const btManifoldPoint& pt = m->getContactPoint(i);
                ContactPoint c;
                c.point = physics::ToKs((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                // Bullet's normal points from body 1 towards body 0; the flip makes it point from
                // the other side towards self. A box resting as body 0 on a floor gets (0, 1, 0)
                // and the floor gets (0, -1, 0).
                c.normal = physics::ToKs(selfIs0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
                c.separation = pt.getDistance();
                c.thisCollider = physics::ColliderOfTag(*selfTag, selfIs0 ? pt.m_index0 : pt.m_index1);
                c.otherCollider = physics::ColliderOfTag(*otherTag, selfIs0 ? pt.m_index1 : pt.m_index0);
                v.collision.impulse += c.normal * pt.getAppliedImpulse();
                // The first point whose collider resolves decides who receives this view.
                if (!selfCollider) selfCollider = c.thisCollider.get();
                v.collision.contacts.push_back(c);
            }
        }
        if (!selfTag || !otherTag || v.collision.contacts.empty()) continue;
        Collision& col = v.collision;
        const ContactPoint& first = col.contacts.front();
        col.collider = first.otherCollider;
        col.rigidbody = otherTag->body;
        // The body's object takes precedence, so a hit on a child collider is reported as the
        // object that carries the rigidbody.
        if (Rigidbody* rb = otherTag->body) {
            col.gameObject = &rb->gameObject();
        } else if (Collider* oc = first.otherCollider.get()) {
            col.gameObject = &oc->gameObject();
        }
        if (GameObject* go = col.gameObject.get()) col.transform = &go->transform();
        // Velocity of the body at the first contact point, v + w x r: at rest but spinning at (0,
        // 2, 0), a point at r = (1, 0, 0) moves at (0, 0, -2). It uses the stepStart values
        // because the solver has already changed Bullet's own velocities by now. A side without a
        // built body counts as still.
        auto pointVelocity = [&](const physics::PhysicsTag* tag) {
            if (!tag->body || !tag->body->built()) return Vector3{};
            const Rigidbody& rb = *tag->body;
            const Vector3 r = first.point - physics::ToKs(rb.built()->getCenterOfMassPosition());
            return rb.stepStartVelocity_ + Vector3::Cross(rb.stepStartAngularVelocity_, r);
        };
        col.relativeVelocity = pointVelocity(otherTag) - pointVelocity(selfTag);
        if (selfCollider) {
            const auto [own, body] = ReceiversOf(*selfCollider);
            v.receivers[0] = own;
            v.receivers[1] = body;
        } else if (selfTag->body) {
            v.receivers[0] = &selfTag->body->gameObject();
        }
        views_.push_back(std::move(v));
    }
}

}  // namespace ks
