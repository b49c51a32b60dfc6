// Breakable props: the speed that breaks them, what a break does, sounds after the first break, the
// removal 20 s later, and the sound pickers' errors.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/audio/silent_audio.h"
#include "support/test_world.h"
#include "world/collision_destroy.h"
#include "world/default_audio.h"
#include "world/sound_picker.h"

namespace kickstand {
namespace {

// Builds two breakable props and a moving body, then feeds hits straight into OnTriggerEnter with
// a chosen speed and checks what broke, sounded or vanished. These options shape the first prop's
// sound list, while the second keeps the defaults and serves as the bystander or as the one that
// breaks first. The props share the static flag playNow, which a break sets and which lets slow
// hits make a sound, so the order of hits within a test matters. Removal and effect clones are
// checked after a step.
struct PropOptions {
    int sounds = 1;
    bool emptySoundEntry = false;
};

class PropTest : public ::testing::Test {
protected:
    // The flag is static and outlives the world, so a break in one test would otherwise let props
    // sound in the next.
    void SetUp() override { CollisionDestroy::playNow = false; }
    void TearDown() override { CollisionDestroy::playNow = false; }

    CollisionDestroy& AddProp(ks::World& w, const std::string& name, ks::Vector3 at,
                              const PropOptions& o = {}) {
        ks::GameObject& root = w.CreateObject(name);
        root.transform().SetPosition(at);
        auto& trigger = root.AddComponent<ks::BoxCollider>();
        trigger.SetSize({1.5f, 2, 1.5f});
        trigger.SetIsTrigger(true);
        CollisionDestroy& prop = root.AddComponent<CollisionDestroy>();
        prop.minVelocityToDestroy = 5;
        // The pieces are not handed to the prop here; it gathers their bodies into streetComponent
        // itself, which the first test confirms by expecting two.
        for (int i = 0; i < 2; ++i) {
            ks::GameObject& piece = w.CreateObject("Piece", &root.transform());
            piece.transform().SetLocalPosition({0, 0.3f + 0.6f * static_cast<float>(i), 0});
            piece.AddComponent<ks::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
            piece.AddComponent<ks::Rigidbody>();
        }
        for (int i = 0; i < o.sounds; ++i) {
            ks::AudioSource& s = w.CreateObject("Clank", &root.transform()).AddComponent<ks::AudioSource>();
            s.clip = ks::test::ClipOfLength(0.2f);
            // Switched on so that a test can see the prop clear it when it picks this source. The
            // source may thus have played at creation, so play counts are compared with an earlier
            // reading and not with zero.
            s.playOnAwake = true;
            prop.defaultAudioToPlay.emplace_back(&s);
        }
        // Adds an entry that refers to no source, which a picker can choose but cannot play.
        if (o.emptySoundEntry) prop.defaultAudioToPlay.emplace_back();
        ks::GameObject& sign = w.CreateObject("Sign", &root.transform());
        prop.destroyObjects.emplace_back(&sign);
        uniqueEffects dust;
        dust.effectTransform = &root.transform();
        dust.playEffect = ks::Prefab{"Dust", [](ks::GameObject&) {}};
        dust.playSound = &root.AddComponent<ks::AudioSource>();
        dust.playSound->playOnAwake = false;
        dust.playSound->clip = ks::test::ClipOfLength(0.5f);
        prop.effects.push_back(dust);
        return prop;
    }
    void Build(const PropOptions& o = {}) {
        tw.Build([&](ks::World& w) {
            prop = &AddProp(w, "Bin", {0, 0, 0}, o);
            other = &AddProp(w, "Bollard", {10, 0, 0});
            ks::GameObject& ball = w.CreateObject("Bike");
            // At height 5 the body flies along z well above the triggers, whose tops are at y = 1,
            // so later steps cause no entries beyond those made by hand. Gravity is off for the
            // same reason.
            ball.transform().SetPosition({0, 5, -5});
            hitter = &ball.AddComponent<ks::BoxCollider>();
            ball.AddComponent<ks::Rigidbody>().SetUseGravity(false);
            ks::GameObject& wall = w.CreateObject("Wall");
            wall.transform().SetPosition({0, 50, 0});
            bodiless = &wall.AddComponent<ks::BoxCollider>();
        });
        tw.Step();
    }
    // The speed is set on the body just before the call because the prop judges the hit by the
    // velocity of the collider's attached body. Calling the handler directly also reaches a prop
    // whose trigger has already been switched off.
    void HitAt(CollisionDestroy& p, float speed) {
        hitter->attachedRigidbody()->SetVelocity({0, 0, speed});
        p.OnTriggerEnter(*hitter);
    }
    // Needs at least one piece, since it reads the first one. Both signs are required, so a prop
    // that started its break but left the pieces frozen does not count as broken.
    static bool Broken(const CollisionDestroy& p) {
        return p.StartTiempo == 1 && !p.streetComponent.front()->isKinematic();
    }
    // Counts across the whole world, so a stray effect from either prop is included.
    int Clones() {
        int n = 0;
        tw.world().ForEachObject([&](ks::GameObject& o) { n += o.name() == "Dust(Clone)" ? 1 : 0; });
        return n;
    }

    ks::test::AudioWorld tw;
    CollisionDestroy* prop = nullptr;
    CollisionDestroy* other = nullptr;
    ks::Collider* hitter = nullptr;
    ks::Collider* bodiless = nullptr;
};

TEST_F(PropTest, HoldsAtExactlyTheBreakingSpeedAndBreaksFaster) {
    Build();
    ASSERT_EQ(prop->streetComponent.size(), 2u);
    // Pieces must be held until the break, or they would fall apart under gravity before anything
    // hit the prop.
    for (const auto& piece : prop->streetComponent) EXPECT_TRUE(piece->isKinematic()) << "held still";
    HitAt(*prop, 5.0f);
    EXPECT_FALSE(Broken(*prop)) << "exactly minVelocityToDestroy does not break it";
    EXPECT_FALSE(CollisionDestroy::playNow);

    HitAt(*prop, 5.01f);
    EXPECT_TRUE(Broken(*prop));
    for (const auto& piece : prop->streetComponent) EXPECT_TRUE(piece->detectCollisions());
    EXPECT_TRUE(CollisionDestroy::playNow);
    ASSERT_TRUE(prop->triggerComponent);
    EXPECT_FALSE(prop->triggerComponent->enabled()) << "the trigger goes off";
    EXPECT_EQ(prop->effects[0].playSound->playCount(), 1);
    // The step lets object removal take effect before the handle in destroyObjects is tested for
    // being empty.
    tw.Step();
    EXPECT_EQ(Clones(), 1) << "the effect is placed once";
    EXPECT_FALSE(prop->destroyObjects[0]) << "destroyObjects are removed";
    EXPECT_TRUE(other->destroyObjects[0]);
}

TEST_F(PropTest, EffectsPlayOnceEvenWhenHitAgainOrAlreadyPlayed) {
    Build();
    // Marks the second prop's effect as done without playing it, so its later break must add
    // neither a clone nor a sound.
    other->effects[0].setPlayedStatus();
    HitAt(*prop, 9.0f);
    HitAt(*prop, 9.0f);
    HitAt(*other, 9.0f);
    tw.Step();
    EXPECT_EQ(Clones(), 1) << "the second hit and the already-played prop add none";
    EXPECT_EQ(prop->effects[0].playSound->playCount(), 1);
    EXPECT_EQ(other->effects[0].playSound->playCount(), 0);
}

TEST_F(PropTest, AfterAnyBreakEverySlowEntrySoundsWithoutBreaking) {
    Build();
    ks::AudioSource& clank = *other->defaultAudioToPlay[0];
    // The second prop has one source, so the pick is certain and its count can be followed:
    // unchanged by the slow hit before the break, one higher after it.
    const int atCreation = clank.playCount();
    HitAt(*other, 1.0f);
    EXPECT_EQ(clank.playCount(), atCreation) << "no sound before any prop broke";
    HitAt(*prop, 8.0f);
    HitAt(*other, 1.0f);
    EXPECT_EQ(clank.playCount(), atCreation + 1);
    EXPECT_FALSE(other->defaultAudioToPlay[0]->playOnAwake)
        << "the picked source's play-on-creation is cleared";
    EXPECT_FALSE(Broken(*other));
}

TEST_F(PropTest, GoneTwentySecondsAfterTheBreakNotBefore) {
    Build();
    HitAt(*prop, 8.0f);
    // 79 x 0.25 + 0.125 = 19.875 s, and one more step of 0.125 makes exactly 20. These fractions
    // are exact in binary, so the sum carries no rounding error across the limit.
    tw.Step(79, 0.25f);
    tw.Step(1, 0.125f);
    EXPECT_TRUE(tw.Find("Bin")) << "19.875 s after the break";
    tw.Step(1, 0.125f);
    EXPECT_FALSE(tw.Find("Bin")) << "20 s after the break";
    EXPECT_TRUE(tw.Find("Bollard"));
}

TEST_F(PropTest, AColliderWithoutABodyFailsOnlyThatEntry) {
    Build();
    // The speed comes from the attached body, so without one the call throws before anything has
    // changed; the next valid hit then breaks the prop as usual.
    EXPECT_THROW(prop->OnTriggerEnter(*bodiless), ks::MissingReferenceError);
    EXPECT_FALSE(Broken(*prop));
    HitAt(*prop, 8.0f);
    EXPECT_TRUE(Broken(*prop)) << "the prop still works for the next entry";
}

TEST_F(PropTest, AfterABreakAPropWithNoOrAnEmptySoundLogsAndStillBreaks) {
    struct Case {
        PropOptions options;
        const char* why;
    };
    const Case cases[] = {
        {{0, false}, "no sources"},
        {{0, true}, "an empty entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The previous row left the flag set and an error in the log; either would let this row
        // pass or fail for the wrong reason.
        CollisionDestroy::playNow = false;
        tw.log().Clear();
        Build(c.options);
        // The other prop breaks first to raise playNow, so the hit on the first prop goes through
        // its faulty sound list. That error must end up in the log without leaving OnTriggerEnter,
        // while the direct playAudio call further down does throw.
        HitAt(*other, 8.0f);
        HitAt(*prop, 8.0f);
        EXPECT_TRUE(Broken(*prop)) << "as written the failed sound would stop the break";
        EXPECT_TRUE(tw.log().Contains(ks::LogLevel::Error, "Please add Audio Source")) << tw.Problems();
        EXPECT_THROW(prop->playAudio(), SoundPickError);
    }
}

TEST(SoundPickers, RaiseTheirPrefixAndTheCaughtTextWithoutReadingOutOfRange) {
    ks::test::AudioWorld tw;
    defaultAudio* audio = nullptr;
    tw.Build([&](ks::World& w) { audio = &w.CreateObject("Horn").AddComponent<defaultAudio>(); });
    for (bool emptyEntry : {false, true}) {
        audio->audioEffects.clear();
        if (emptyEntry) audio->audioEffects.emplace_back();
        try {
            audio->playAudio();
            ADD_FAILURE() << "expected an error";
        } catch (const SoundPickError& e) {
            const std::string text = e.what();
            // Searching backwards from position 0 can match only at the start, so this is a test
            // that the text begins with the prefix. The size check after it makes sure the cause
            // was appended.
            EXPECT_EQ(text.rfind("Please add Audio Source or refer to manual for ... ", 0), 0u) << text;
            EXPECT_GT(text.size(), std::string(defaultAudio::kErrorPrefix).size()) << "with the caught text";
        }
    }
    ks::AudioSource& source = audio->gameObject().AddComponent<ks::AudioSource>();
    source.clip = ks::test::ClipOfLength(0.2f);
    // Both entries are the same source, so one play is counted whichever index is picked, and the
    // index must be 0 or 1.
    audio->audioEffects = {&source, &source};
    audio->playAudio();
    EXPECT_EQ(source.playCount(), 1);
    EXPECT_GE(audio->index, 0);
    EXPECT_LT(audio->index, 2);
}

}  // namespace
}  // namespace kickstand
