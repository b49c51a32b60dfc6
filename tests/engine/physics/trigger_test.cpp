/*
 * Checks that trigger and collision callbacks arrive once per entry or exit, on both objects
 * involved, and with the right data. Spy components append each call to a list, and the trigger
 * tests compare whole lists after advancing the world, so a repeated, extra or misordered call
 * fails as surely as a missing one. Spies are added inside Build, before the first step, so they
 * are in place for the first contact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "physics_scene.h"
#include "support/test_world.h"

namespace ks {
namespace {

using test::CreateBox;
using test::CreateGround;

/// Records the trigger calls its object hears, as "enter:<other name>:<other tag>".
class TriggerSpy final : public Behaviour {
public:
    // Kept in the order of arrival, as the tests compare the sequence and not just the contents.
    std::vector<std::string> calls;
    void OnTriggerEnter(Collider& other) override {
        calls.push_back("enter:" + other.name() + ":" + other.tag());
    }
    void OnTriggerExit(Collider& other) override {
        calls.push_back("exit:" + other.name() + ":" + other.tag());
    }
};

// Makes a box trigger without a body of its own. The default size reaches one metre from the
// position on each axis, which is what the distances in the tests below rely on.
GameObject& CreateTrigger(World& w, const std::string& name, Vector3 position, Vector3 size = {2, 2, 2}) {
    GameObject& t = w.CreateObject(name);
    t.transform().SetPosition(position);
    auto& box = t.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return t;
}

TEST(Trigger, ABodyPassingThroughReportsOneEntryAndOneExitToBothObjectsWithTags) {
    test::TestWorld tw;
    Handle<TriggerSpy> gateSpy, bikeSpy;
    Handle<Rigidbody> bike;
    tw.Build([&](World& w) {
        gateSpy = &CreateTrigger(w, "Gate", {5.0f, 1.0f, 0.0f}).AddComponent<TriggerSpy>();
        bike = &CreateBox(w, "Bike", {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
        bike->gameObject().SetTag("Player");
        bike->SetUseGravity(false);
        bikeSpy = &bike->gameObject().AddComponent<TriggerSpy>();
    });
    // At 5 m/s the bike's centre is at x = 2.5 after half a second, 5 after one and 10 after two.
    // The gate spans x = 4 to 6 and the bike reaches 0.25 either side, so it overlaps while its
    // centre is between 3.75 and 6.25.
    bike->SetVelocity({5.0f, 0.0f, 0.0f});
    tw.Simulate(0.5f);
    EXPECT_TRUE(gateSpy->calls.empty()) << "not yet there";
    tw.Simulate(0.5f);
    EXPECT_EQ(gateSpy->calls, (std::vector<std::string>{"enter:Bike:Player"})) << "inside: one entry";
    tw.Simulate(1.0f);
    EXPECT_EQ(gateSpy->calls, (std::vector<std::string>{"enter:Bike:Player", "exit:Bike:Player"}));
    EXPECT_EQ(bikeSpy->calls, (std::vector<std::string>{"enter:Gate:Untagged", "exit:Gate:Untagged"}));
}

TEST(Trigger, AChildColliderOfABodyReportsToItsOwnObjectAndToTheBody) {
    test::TestWorld tw;
    Handle<TriggerSpy> bodySpy, childSpy, gateSpy;
    Handle<Rigidbody> bike;
    tw.Build([&](World& w) {
        gateSpy = &CreateTrigger(w, "Finish", {3.0f, 1.0f, 0.0f}).AddComponent<TriggerSpy>();
        bike = &CreateBox(w, "rigid_bike", {0.0f, 1.0f, 0.0f}, {0.3f, 0.3f, 0.3f});
        bike->SetUseGravity(false);
        bodySpy = &bike->gameObject().AddComponent<TriggerSpy>();
        GameObject& meta = w.CreateObject("MetaCollider", &bike->transform());
        meta.SetTag("Moto_Meta");
        meta.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        meta.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
        childSpy = &meta.AddComponent<TriggerSpy>();
    });
    bike->SetVelocity({5.0f, 0.0f, 0.0f});
    // The bike has reached x = 4 by now. The rear of its own box is at 3.85 and that of the child
    // at 3.9, both still inside the trigger that ends at x = 4, so no exit is expected yet.
    tw.Simulate(0.8f);
    // One entry per collider pair: the body's own box and the tagged child each entered once.
    EXPECT_EQ(gateSpy->calls,
              (std::vector<std::string>{"enter:rigid_bike:Untagged", "enter:MetaCollider:Moto_Meta"}));
    EXPECT_EQ(childSpy->calls, (std::vector<std::string>{"enter:Finish:Untagged"}));
    // The body hears the entry of its own box and also that of the child's collider, hence the
    // same text twice. The child hears only its own.
    EXPECT_EQ(bodySpy->calls, (std::vector<std::string>{"enter:Finish:Untagged", "enter:Finish:Untagged"}));
}

TEST(Trigger, ATriggerMovedOntoAStandingBodyReportsEntryAndMovedAwayReportsExit) {
    test::TestWorld tw;
    Handle<TriggerSpy> zoneSpy;
    Handle<GameObject> zone;
    Handle<Rigidbody> bike;
    tw.Build([&](World& w) {
        CreateGround(w);
        bike = &CreateBox(w, "Bike", {0.0f, 0.5f, 0.0f});
        bike->gameObject().SetTag("Player");
        zone = &CreateTrigger(w, "StopZone", {10.0f, 1.0f, 0.0f});
        zoneSpy = &zone->AddComponent<TriggerSpy>();
    });
    tw.Simulate(4.0f);
    ASSERT_TRUE(bike->IsSleeping()) << "the body stands still long enough to sleep";
    // The game moves the trigger through its transform, a little every frame.
    for (int i = 0; i < 50; ++i) {
        // The steps of 0.2 m bring the zone from x = 10 to exactly 0, where it still surrounds the
        // bike. The entry must be noticed although the bike itself is asleep and never moves.
        zone->transform().SetPosition({10.0f - 0.2f * static_cast<float>(i + 1), 1.0f, 0.0f});
        tw.Step();
    }
    EXPECT_EQ(zoneSpy->calls, (std::vector<std::string>{"enter:Bike:Player"}));
    // A single jump takes the zone far above the bike, so the exit cannot depend on a gradual
    // separation.
    zone->transform().SetPosition({0.0f, 20.0f, 0.0f});
    tw.Step(2);
    EXPECT_EQ(zoneSpy->calls, (std::vector<std::string>{"enter:Bike:Player", "exit:Bike:Player"}));
}

TEST(Trigger, LeavingPhysicsInsideATriggerReportsTheExit) {
    struct Case {
        const char* why;
        bool destroy;
    };
    for (const Case c : {Case{"deactivated inside", false}, Case{"destroyed inside", true}}) {
        SCOPED_TRACE(c.why);
        test::TestWorld tw;
        Handle<TriggerSpy> zoneSpy;
        Handle<Rigidbody> box;
        tw.Build([&](World& w) {
            zoneSpy = &CreateTrigger(w, "Zone", {0.0f, 1.0f, 0.0f}).AddComponent<TriggerSpy>();
            box = &CreateBox(w, "Cone", {0.0f, 1.0f, 0.0f}, {0.3f, 0.3f, 0.3f});
            box->SetUseGravity(false);
        });
        tw.Step(2);
        // The entry is asserted first, since an exit means nothing for a box that was never
        // inside.
        ASSERT_EQ(zoneSpy->calls, (std::vector<std::string>{"enter:Cone:Untagged"}));
        if (c.destroy) {
            Destroy(box->gameObject());
        } else {
            box->gameObject().SetActive(false);
        }
        tw.Step(2);
        // The exit text contains the name and tag, so both must still be readable from the
        // collider when the callback runs, even for a destroyed object.
        EXPECT_EQ(zoneSpy->calls, (std::vector<std::string>{"enter:Cone:Untagged", "exit:Cone:Untagged"}));
        EXPECT_EQ(tw.Problems(), "");
    }
}

TEST(Trigger, StaticAndTriggerCollidersDoNotReportToEachOther) {
    test::TestWorld tw;
    Handle<TriggerSpy> zoneSpy;
    tw.Build([&](World& w) {
        CreateGround(w);
        // Centred at the origin, the zone reaches from y = -1 to 1 and so overlaps the ground from
        // the start.
        zoneSpy = &CreateTrigger(w, "Zone", {0.0f, 0.0f, 0.0f}).AddComponent<TriggerSpy>();
    });
    tw.Simulate(0.5f);
    EXPECT_TRUE(zoneSpy->calls.empty()) << "the ground is static: it never enters";
}

/// Records solid contacts.
class CollisionSpy final : public Behaviour {
public:
    // Holds copies, because the tests read the contacts long after the callback has returned.
    std::vector<Collision> hits;
    void OnCollisionEnter(const Collision& c) override { hits.push_back(c); }
};

TEST(Collision, EntryReportsTheImpactSpeedAndTheOtherBodyOnceAndToBothSides) {
    test::TestWorld tw;
    Handle<CollisionSpy> groundSpy, boxSpy;
    Handle<Rigidbody> box;
    tw.Build([&](World& w) {
        groundSpy = &CreateGround(w).AddComponent<CollisionSpy>();
        box = &CreateBox(w, "Box", {0.0f, 5.5f, 0.0f});
        boxSpy = &box->gameObject().AddComponent<CollisionSpy>();
    });
    // The box falls for about one second and then rests for two, long enough for a repeated report
    // to show up.
    tw.Simulate(3.0f);
    ASSERT_EQ(boxSpy->hits.size(), 1u) << "resting contact does not report again";
    ASSERT_EQ(groundSpy->hits.size(), 1u);
    // The box drops from 5.5 to its resting height of 0.5, so by v = sqrt(2 g h) it lands at
    // sqrt(98.1) = 9.9 m/s. The 5 per cent tolerance allows for the speed being sampled at whole
    // steps.
    const float impact = Mathf::Sqrt(2.0f * 9.81f * 5.0f);
    EXPECT_NEAR(boxSpy->hits[0].relativeVelocity.magnitude(), impact, 0.05f * impact);
    // The velocity is that of the other side relative to the listener: seen from the falling box,
    // the ground moves up.
    EXPECT_GT(boxSpy->hits[0].relativeVelocity.y, 0.0f) << "the ground comes up at the box";
    EXPECT_FALSE(boxSpy->hits[0].rigidbody) << "the ground has no body";
    EXPECT_EQ(boxSpy->hits[0].gameObject->name(), "Ground");
    EXPECT_EQ(groundSpy->hits[0].rigidbody.get(), box.get());
    EXPECT_GT(boxSpy->hits[0].contactCount(), 0);
}

}  // namespace
}  // namespace ks
