// The MissionLab's screen on every shape from 4:3 to 19.5:9: the board, the coin purse, the block
// switch, each result panel and the dials share no pixels; the board sits under the ESP read-out; the
// first-pass markers stand inside the board clear of the times; every panel keeps its parts inside it;
// and an objective not yet met shows its empty box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "lab_ride.h"
#include "rider/speedometer/my_speedometer.h"
#include "scenes/prefabs/touch_dial_clearance.h"
#include "scenes/touch_target_checks.h"

namespace kickstand {
namespace {

using test::LabRide;

// Screen size and safe-area insets are global and outlive a test, so they are put back to 1280 by
// 720 without insets even when a check stops the test early.
class LabHudLayout : public ::testing::Test {
protected:
    void TearDown() override {
        ks::Screen::SetSize(1280, 720);
        ks::SafeArea::SetInsets({});
    }
};

/// Shown or hidden.
ks::Handle<ks::GameObject> FindAny(LabRide& lab, std::string_view name) {
    ks::Handle<ks::GameObject> found;
    lab.tw.world().ForEachObject([&](ks::GameObject& o) {
        // The first match is kept and later objects of the same name are passed over. Find would
        // miss the result panels and ticks, which are hidden at first.
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

ks::Rect RectOf(LabRide& lab, std::string_view name) {
    ks::Handle<ks::GameObject> o = lab.tw.Find(name);
    EXPECT_TRUE(o) << name;
    // A missing object is recorded as a failure and answered with a default rectangle, so the
    // remaining checks still run without a null dereference.
    return o ? o->GetComponent<ks::RectTransform>()->screenRect() : ks::Rect{};
}

// Each edge may stick out by up to half a pixel to absorb rounding. With an outer left edge at
// 100, an inner one at 99.6 passes and one at 99.4 does not.
bool Inside(const ks::Rect& inner, const ks::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.xMax() <= outer.xMax() + 0.5f && inner.y >= outer.y - 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}

TEST_F(LabHudLayout, NothingOverlapsOnAnyScreenShape) {
    const test::TouchScreenCase cases[] = {
        {"4:3 tablet", 2048, 1536, 264.0f, {}},
        {"small 4:3", 1024, 768, 132.0f, {}},
        {"the desktop window", 1280, 720, 96.0f, {}},
        {"19.5:9 notch on both sides", 2340, 1080, 420.0f, {90, 90, 0, 30}},
        {"20:9 notch on the left", 2400, 1080, 400.0f, {110, 0, 0, 40}},
    };
    const char* const panels[] = {"PanelGanador1",  "PanelPerdedor1",  "PanelGanador6", "PanelPerdedor6",
                                  "PanelGanador15", "PanelPerdedor15", "PanelMeta19",   "PanelColision"};
    for (const test::TouchScreenCase& c : cases) {
        SCOPED_TRACE(c.why);
        ks::Screen::SetSize(c.w, c.h);
        ks::SafeArea::SetInsets(c.insets);
        // The ride is built after the screen and insets are set, and anew for each shape, so its
        // layout starts out from the right size.
        LabRide lab;
        const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
        const ks::Rect safe = ks::SafeArea::Of(w, h);
        ks::Handle<MySpeedometer> dials = lab.tw.world().FindObjectOfType<MySpeedometer>();
        ASSERT_TRUE(dials);
        // The dial rectangles are worked out from the sizes of the loaded textures and the screen,
        // so a texture with other proportions changes what the panels must keep clear of.
        const DialFaces faces{{dials->GUIDashboard->width(), dials->GUIDashboard->height()},
                              {dials->chronoTex->width(), dials->chronoTex->height()},
                              {dials->dashboardArrow->width(), dials->dashboardArrow->height()}};
        const auto dialRects = DialScreenRects(faces, w, h);

        const ks::Rect board = RectOf(lab, "MissionBoard");
        // Screen y grows upwards here, so the top edge is yMax and the top 12 percent stays free:
        // on a 720 pixel high window the board must end at or below 633.6.
        EXPECT_LE(board.yMax(), h * (1.0f - 0.12f)) << "under the ESP read-out";
        std::vector<ks::Rect> fixed{board, RectOf(lab, "CoinPurse"), RectOf(lab, "ActivarBlock15")};
        for (const ks::Rect& r : fixed) EXPECT_TRUE(Inside(r, safe));
        // Starting j after i compares each pair once and never a rectangle with itself; the three
        // fixed parts give three pairs.
        for (std::size_t i = 0; i < fixed.size(); ++i)
            for (std::size_t j = i + 1; j < fixed.size(); ++j) EXPECT_FALSE(fixed[i].Overlaps(fixed[j]));
        for (const ks::Rect& dial : dialRects)
            for (const ks::Rect& r : fixed) EXPECT_FALSE(r.Overlaps(dial)) << "the board over a dial";

        for (int n : {1, 6, 15}) {
            const ks::Rect marker = RectOf(lab, "TextPrimary" + std::to_string(n));
            EXPECT_TRUE(Inside(marker, board)) << "mission " << n << "'s marker inside the board";
            EXPECT_FALSE(marker.Overlaps(RectOf(lab, "TextTime" + std::to_string(n))));
        }

        for (const char* name : panels) {
            SCOPED_TRACE(name);
            ks::Handle<ks::GameObject> panel = FindAny(lab, name);
            ASSERT_TRUE(panel);
            // The panel is shown and stepped once before it is measured, so that its parts are
            // laid out for this screen.
            panel->SetActive(true);
            lab.tw.Step();
            const ks::Rect p = panel->GetComponent<ks::RectTransform>()->screenRect();
            EXPECT_TRUE(Inside(p, safe));
            for (const ks::Rect& r : fixed)
                EXPECT_FALSE(p.Overlaps(r)) << "the panel over the board or purse";
            for (const ks::Rect& dial : dialRects) EXPECT_FALSE(p.Overlaps(dial)) << "the panel over a dial";
            for (ks::RectTransform* part : panel->GetComponentsInChildren<ks::RectTransform>())
                EXPECT_TRUE(Inside(part->screenRect(), p)) << part->name() << " spills out of its panel";
            // Its own parts (a tick over its box aside) share no pixels.
            const std::vector<ks::Transform*>& parts = panel->transform().children();
            // Only direct children are compared with one another. Something nested inside a part
            // may lie over that part without counting as an overlap.
            for (std::size_t i = 0; i < parts.size(); ++i)
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    const ks::GameObject &a = parts[i]->gameObject(), &b = parts[j]->gameObject();
                    // A tick is meant to lie over its box, so a pair such as Tick3o1Slot and
                    // Tick3o1 is skipped. Testing one order is enough because the box comes before
                    // its tick among the siblings, which the test below checks.
                    if (b.name() + "Slot" == a.name()) continue;
                    EXPECT_FALSE(a.GetComponent<ks::RectTransform>()->screenRect().Overlaps(
                        b.GetComponent<ks::RectTransform>()->screenRect()))
                        << a.name() << " runs into " << b.name();
                }
            // Hiding the panel again keeps it from being on screen while the next one is measured.
            panel->SetActive(false);
        }
    }
}

TEST_F(LabHudLayout, AnObjectiveNotYetMetShowsItsEmptyBox) {
    LabRide lab;
    for (const char* tick : {"Tick3o1", "Tick3o2", "Tick3o3", "Tick3o1B", "Tick3o2B", "Tick3o3B"}) {
        SCOPED_TRACE(tick);
        // The box's name is the tick's full name plus Slot, so Tick3o1B goes with Tick3o1BSlot.
        ks::Handle<ks::GameObject> slot = FindAny(lab, std::string(tick) + "Slot");
        ks::Handle<ks::GameObject> mark = FindAny(lab, tick);
        ASSERT_TRUE(slot && mark);
        EXPECT_FALSE(mark->activeSelf()) << "not met yet";
        EXPECT_TRUE(slot->activeSelf()) << "its empty box shows";
        // Sibling indices can be compared only under one parent, so this has to hold for the
        // drawing order below to mean anything.
        EXPECT_EQ(slot->transform().parent(), mark->transform().parent());
        EXPECT_LT(slot->transform().GetSiblingIndex(), mark->transform().GetSiblingIndex())
            << "drawn under the tick";
        // Equal sizes make the box frame the tick exactly when it appears.
        EXPECT_EQ(slot->GetComponent<ks::RectTransform>()->sizeDelta,
                  mark->GetComponent<ks::RectTransform>()->sizeDelta);
    }
}

}  // namespace
}  // namespace kickstand
