// The speedometer in a scene: calibrated at creation when its bike is there, following its own
// bike class's published values, and keeping its own values when the bike is missing.

#include <gtest/gtest.h>

#include "rider/speedometer/my_speedometer.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

/// Stands for a bike component: the speedometer looks it up by type name only.
class FakeBike final : public ks::Behaviour {
public:
    explicit FakeBike(std::string_view name) : name_(name) {}
    std::string_view typeName() const override { return name_; }

private:
    // Only a view is kept, so the characters behind the name must outlive the component; the
    // callers pass constants and literals.
    std::string_view name_;
};

// Builds a scene with one gauge and, by choice, leaves out the bike object, its component or the
// textures, so each test can take away just the part it is about. The reference belongs to the
// scene built here; tests that build again fetch a new one.
template <class Readings>
Speedometer<Readings>& BuildGauge(ks::test::TestWorld& world, bool withBike, bool withComponent = true,
                                  bool withTextures = true) {
    Speedometer<Readings>* gauge = nullptr;
    world.Build([&](ks::World& w) {
        if (withBike) {
            // The object carries the name the readings type asks for, so the same helper serves
            // both bike variants.
            ks::GameObject& bike = w.CreateObject(std::string(Readings::kBikeObject));
            if (withComponent) bike.AddComponent<FakeBike>(Readings::kBikeComponent);
        }
        gauge = &w.CreateObject("Speedometer").AddComponent<Speedometer<Readings>>();
        gauge->topSpeed = 99.0f;  // scene-editor values, replaced by the calibration
        gauge->stopAngle = -10.0f;
        if (withTextures) {
            gauge->GUIDashboard = std::make_shared<ks::Texture2D>(8, 8);
            gauge->chronoTex = std::make_shared<ks::Texture2D>(8, 8);
            gauge->dashboardArrow = std::make_shared<ks::Texture2D>(8, 2);
        }
    });
    return *gauge;
}

// The published speeds and revs are static members of the bike classes and outlive the world, so
// they are zeroed after each test; otherwise the next test's gauge would start from them.
class SpeedometerTest : public ::testing::Test {
protected:
    void TearDown() override {
        MyBike::bikeSpeed = MyBike::EngineRPM = 0.0f;
        MyBike1::bikeSpeed = MyBike1::EngineRPM = 0.0f;
    }
    ks::test::TestWorld world;
};

// The helper set 99 and -10, so 210 and -215 after a single frame can only come from the
// calibration.
TEST_F(SpeedometerTest, CalibratedFromTheFirstFrameAndLinkedToTheBike) {
    MySpeedometer& gauge = BuildGauge<MainBikeReadings>(world, true);
    world.Step(1);
    EXPECT_FLOAT_EQ(gauge.topSpeed, 210.0f);
    EXPECT_FLOAT_EQ(gauge.stopAngle, -215.0f);
    EXPECT_FLOAT_EQ(gauge.topSpeedAngle, 0.0f);
    EXPECT_FLOAT_EQ(gauge.topRPM, 12000.0f);
    EXPECT_FLOAT_EQ(gauge.stopRPMAngle, -200.0f);
    EXPECT_FLOAT_EQ(gauge.topRPMAngle, 0.0f);
    ASSERT_TRUE(gauge.linkToBike);
    EXPECT_EQ(gauge.linkToBike->typeName(), "MyBike");
    EXPECT_EQ(world.Problems(), "");
}

// Both classes hold different values at once, so a gauge reading the wrong one would show. The
// second bike's are out of range on purpose: 300 km/h pins the needle at the top angle 0, and -500
// revs leaves it at -200.
TEST_F(SpeedometerTest, EachVariantReadsItsOwnBikeClassOnPhysicsTicks) {
    MyBike::bikeSpeed = 105.0f;
    MyBike::EngineRPM = 6000.0f;
    MyBike1::bikeSpeed = 300.0f;
    MyBike1::EngineRPM = -500.0f;
    {
        // The inner scope ends this reference before the world is built again for the second
        // gauge.
        MySpeedometer& gauge = BuildGauge<MainBikeReadings>(world, true);
        world.Step(1, 0.02f);
        EXPECT_FLOAT_EQ(gauge.speed, 105.0f);
        EXPECT_FLOAT_EQ(gauge.RPM, 6000.0f);
        EXPECT_NEAR(gauge.SpeedNeedleAngle(), -107.5f, 1e-4f);
        EXPECT_NEAR(gauge.RevNeedleAngle(), -100.0f, 1e-4f);
    }
    MySpeedometer1& second = BuildGauge<SecondBikeReadings>(world, true);
    EXPECT_EQ(second.typeName(), "MySpeedometer1");
    world.Step(1, 0.02f);
    EXPECT_FLOAT_EQ(second.speed, 300.0f);
    EXPECT_NEAR(second.SpeedNeedleAngle(), 0.0f, 1e-4f);
    EXPECT_NEAR(second.RevNeedleAngle(), -200.0f, 1e-4f);
    ASSERT_TRUE(second.linkToBike);
    EXPECT_EQ(second.linkToBike->gameObject().name(), "rigid_bike1");
}

// The gauge copies the published speed on a physics tick, not on a frame. Two frames of 0.01 s add
// up to one fixed step of 0.02 s, so the value arrives with the second.
TEST_F(SpeedometerTest, ReadingsWaitForAPhysicsTick) {
    MyBike::bikeSpeed = 50.0f;
    MySpeedometer& gauge = BuildGauge<MainBikeReadings>(world, true);
    world.Step(1, 0.01f);  // half a fixed step: no physics tick yet
    EXPECT_FLOAT_EQ(gauge.speed, 0.0f);
    world.Step(1, 0.01f);
    EXPECT_FLOAT_EQ(gauge.speed, 50.0f);
}

// With no bike object the calibration is not applied either. A full second also takes the gauge
// past its half-second lookup, so the scene values must survive that too.
TEST_F(SpeedometerTest, WithoutTheBikeItWarnsAndKeepsTheSceneValues) {
    MySpeedometer& gauge = BuildGauge<MainBikeReadings>(world, false);
    world.Simulate(1.0f);
    EXPECT_FLOAT_EQ(gauge.topSpeed, 99.0f);
    EXPECT_FLOAT_EQ(gauge.stopAngle, -10.0f);
    EXPECT_FALSE(gauge.linkToBike);
    EXPECT_TRUE(world.log().Contains(ks::LogLevel::Warning, "rigid_bike")) << world.Problems();
}

// The bike object exists without its component, which is enough for the calibration but not for
// the link. The component is added after 0.1 s and must go unnoticed at 0.4 s; at 0.6 s the second
// lookup has found it.
TEST_F(SpeedometerTest, TheBikeIsLookedUpAgainHalfASecondLater) {
    MySpeedometer& gauge = BuildGauge<MainBikeReadings>(world, true, false);
    world.Step(1, 0.1f);
    EXPECT_FALSE(gauge.linkToBike) << "the bike object has no MyBike yet";
    EXPECT_FLOAT_EQ(gauge.topSpeed, 210.0f) << "the calibration does not wait for it";
    world.Find("rigid_bike")->AddComponent<FakeBike>("MyBike");
    world.Step(3, 0.1f);
    EXPECT_FALSE(gauge.linkToBike) << "0.4 s: still waiting";
    world.Step(2, 0.1f);
    EXPECT_TRUE(gauge.linkToBike);
}

// Five frames and still three warnings: one for each texture, not one per frame. The bike and its
// component are present, so no lookup warning adds to the count.
TEST_F(SpeedometerTest, EachMissingTextureIsNamedOnce) {
    BuildGauge<MainBikeReadings>(world, true, true, false);
    world.Step(5);
    for (const char* field : {"GUIDashboard", "dashboardArrow", "chronoTex"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(world.log().Contains(ks::LogLevel::Warning, field));
    }
    EXPECT_EQ(world.log().Count(ks::LogLevel::Warning), 3) << world.Problems();
}

// The bike is left out so that the scene's 99 is still in place to compare with; an applied
// calibration would have replaced it.
TEST_F(SpeedometerTest, AnUnknownCalibrationChangesNothing) {
    MySpeedometer& gauge = BuildGauge<MainBikeReadings>(world, false);
    world.Step(1);
    gauge.StartCoroutine(gauge.SetSpeedometerSettings("touring"));
    world.Simulate(1.0f);
    EXPECT_FLOAT_EQ(gauge.topSpeed, 99.0f);
    // The routine must also finish on a name it doesn't know, not keep waiting.
    EXPECT_FALSE(gauge.hasRoutines());
}

}  // namespace
}  // namespace kickstand
