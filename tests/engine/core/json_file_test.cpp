#include "engine/core/json_file.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ks {
namespace {

using nlohmann::json;

// A loader-sized document with one fault of each kind; reading it the way a loader would must give
// exactly one error per fault, each naming the file and the field path.
TEST(JsonReader, CollectsOneErrorPerFaultWithTheFieldPath) {
    const json doc = json::parse(R"({
        "missions": [
            {"name": "Meta1", "timeToBeat": 60, "reward": 100},
            {"name": "Meta2", "timeToBeat": "fast", "reward": 2.5},
            {"timeToBeat": 45.5, "reward": 80, "bonus": {"coins": true}},
            7
        ],
        "shop": "closed"
    })");
    JsonReader r(doc, "missions.json");

    struct Mission {
        std::string name;
        float timeToBeat;
        int reward;
        int bonusCoins;
    };
    std::vector<Mission> missions;
    for (const JsonReader& m : r.Array("missions")) {
        Mission mission;
        mission.name = m.String("name");
        mission.timeToBeat = m.Number("timeToBeat", 60.0f);
        mission.reward = m.Int("reward", 10);
        mission.bonusCoins = 0;
        if (auto bonus = m.FindObject("bonus")) mission.bonusCoins = bonus->Int("coins", 0);
        missions.push_back(mission);
    }
    const JsonReader shop = r.Object("shop");
    const float price = shop.Number("price");  // the missing object was reported once
    const JsonReader tuning = r.Object("tuning");
    const float mass = tuning.Number("mass");

    const std::vector<std::string> expected = {
        "missions.json: missions[1].timeToBeat: expected a number, got a string",
        "missions.json: missions[1].reward: expected a whole number, got the number 2.5",
        "missions.json: missions[2].name: missing (expected a string)",
        "missions.json: missions[2].bonus.coins: expected a whole number, got a boolean",
        "missions.json: missions[3]: expected an object, got the number 7",
        "missions.json: shop: expected an object, got a string",
        "missions.json: tuning: missing (expected an object)",
    };
    EXPECT_EQ(r.errors(), expected);

    ASSERT_EQ(missions.size(), 4u);
    EXPECT_EQ(missions[0].name, "Meta1");
    EXPECT_FLOAT_EQ(missions[0].timeToBeat, 60.0f);
    EXPECT_EQ(missions[0].reward, 100);
    EXPECT_FLOAT_EQ(missions[1].timeToBeat, 60.0f) << "wrong type reads as the fallback";
    EXPECT_EQ(missions[1].reward, 10);
    EXPECT_FLOAT_EQ(missions[2].timeToBeat, 45.5f);
    EXPECT_EQ(missions[2].bonusCoins, 0);
    EXPECT_EQ(missions[3].reward, 10);
    EXPECT_FLOAT_EQ(price, 0.0f);
    EXPECT_FLOAT_EQ(mass, 0.0f);
}

TEST(JsonReader, OptionalFieldsAndWholeNumbers) {
    const json doc = json::parse(
        R"({"count": 3.0, "big": 1e12, "list": [1, "x", 2], "on": false, "points": [[1, 2], 3]})");
    JsonReader r(doc, "settings.json");
    EXPECT_EQ(r.Int("count"), 3) << "3.0 is a whole number";
    EXPECT_EQ(r.Int("big", -1), -1) << "out of int range";
    EXPECT_EQ(r.Int("absent", 5), 5);
    EXPECT_EQ(r.String("absent", "dflt"), "dflt");
    EXPECT_FALSE(r.Bool("on", true));
    EXPECT_TRUE(r.ArrayOrEmpty("absent").empty());

    std::vector<float> list;
    for (const JsonReader& e : r.Array("list")) list.push_back(e.AsNumber(-1.0f));
    EXPECT_EQ(list, (std::vector<float>{1.0f, -1.0f, 2.0f}));
    std::vector<float> points;
    for (const JsonReader& p : r.Array("points"))
        for (const JsonReader& c : p.Elements()) points.push_back(c.AsNumber());
    EXPECT_EQ(points, (std::vector<float>{1.0f, 2.0f}));

    const std::vector<std::string> expected = {
        "settings.json: big: expected a whole number, got the number 1000000000000.0",
        "settings.json: list[1]: expected a number, got a string",
        "settings.json: points[1]: expected an array, got the number 3",
    };
    EXPECT_EQ(r.errors(), expected);
}

TEST(JsonReader, LoaderChecksAndLoggingUseTheSameFormat) {
    const json doc = json::parse(R"({"gates": [{"width": -2}]})");
    JsonReader r(doc, "tracks/testtrack.json");
    for (const JsonReader& gate : r.Array("gates"))
        if (gate.Number("width") <= 0.0f) gate.AddError("width", "must be positive");

    Log::SetStderrEnabled(false);
    LogCapture capture;
    EXPECT_EQ(r.LogErrors(), 1);
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "tracks/testtrack.json: gates[0].width: must be positive"));
}

TEST(JsonFileParse, RootThatIsNotAnObjectIsReportedOnce) {
    const Result<json> doc = JsonFile::Parse("[1, 2]", "text.json");
    ASSERT_TRUE(doc.ok());
    JsonReader r(*doc, "text.json");
    (void)r.Number("a");
    (void)r.String("b", "x");
    EXPECT_EQ(r.errors(), std::vector<std::string>{"text.json: expected an object, got an array"});
}

}  // namespace
}  // namespace ks
