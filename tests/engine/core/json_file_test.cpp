/*
 * Checks how JSON text is parsed and how typed reads turn faults into error messages instead of
 * stopping. JsonFile::Parse gives a document or a failure; a JsonReader over the document then
 * hands out child readers for objects and array elements. Errors met through the children appear
 * in the root reader's list in the order of reading, with the file name and, below the root, the
 * field path. A bad read returns a fallback, so a loader can carry on and report its faults in one
 * pass.
 */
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
    // The entry 7 is not skipped: the loop visits it, it is reported once, and the further reads
    // from it add no errors. That is why four missions come out.
    for (const JsonReader& m : r.Array("missions")) {
        Mission mission;
        // Without a fallback the field is required, so its absence in the third entry is an error.
        mission.name = m.String("name");
        // A fallback excuses an absent field but not a wrong type: "fast" reads as 60 and is still
        // reported.
        mission.timeToBeat = m.Number("timeToBeat", 60.0f);
        mission.reward = m.Int("reward", 10);
        mission.bonusCoins = 0;
        // An absent bonus is normal and yields nothing, while one that is present has its fields
        // checked.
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
    // The whole list is compared, so an extra, missing or reordered error fails the test.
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
    // 1e12 is whole but far above what a 32-bit int holds (2147483647), so it is refused with the
    // same message as a fraction.
    EXPECT_EQ(r.Int("big", -1), -1) << "out of int range";
    EXPECT_EQ(r.Int("absent", 5), 5);
    EXPECT_EQ(r.String("absent", "dflt"), "dflt");
    EXPECT_FALSE(r.Bool("on", true));
    EXPECT_TRUE(r.ArrayOrEmpty("absent").empty());

    std::vector<float> list;
    // The bad element becomes -1 in its own place, so the ones after it keep their positions.
    for (const JsonReader& e : r.Array("list")) list.push_back(e.AsNumber(-1.0f));
    EXPECT_EQ(list, (std::vector<float>{1.0f, -1.0f, 2.0f}));
    std::vector<float> points;
    // The entry 3 is not an array: it is reported, and the inner loop runs zero times for it.
    for (const JsonReader& p : r.Array("points"))
        for (const JsonReader& c : p.Elements()) points.push_back(c.AsNumber());
    EXPECT_EQ(points, (std::vector<float>{1.0f, 2.0f}));

    // The absent fields leave no entry here, because they were read with a fallback or through
    // ArrayOrEmpty.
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
    // The capture starts after the gate check, so the line it sees must come from LogErrors and
    // not from AddError.
    LogCapture capture;
    EXPECT_EQ(r.LogErrors(), 1);
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "tracks/testtrack.json: gates[0].width: must be positive"));
}

TEST(JsonFileParse, RootThatIsNotAnObjectIsReportedOnce) {
    // Parse accepts a root of another kind. The demand for an object belongs to the reader, which
    // reports it once for the two reads below.
    const Result<json> doc = JsonFile::Parse("[1, 2]", "text.json");
    ASSERT_TRUE(doc.ok());
    JsonReader r(*doc, "text.json");
    (void)r.Number("a");
    (void)r.String("b", "x");
    EXPECT_EQ(r.errors(), std::vector<std::string>{"text.json: expected an object, got an array"});
}

// Whatever a player types into a data file, Parse returns a failure naming the file and where it went
// wrong; it never throws.
TEST(JsonFileParse, BadTextIsAFailureWithFileLineAndColumn) {
    struct Case {
        const char* why;
        std::string text;
        std::string error;
    };
    // Lines and columns count from 1, and a number is located by its first character: in the first
    // text six characters precede 1e400, hence column 7. In the syntax error, column 9 is the
    // second comma.
    const Case cases[] = {
        {"a number too large for a double", "{\"x\": 1e400}",
         "input.json: line 1, column 7: number overflow parsing '1e400'"},
        {"a negative one on a later line", "{\n  \"a\": 1,\n  \"x\": -1e999\n}",
         "input.json: line 3, column 8: number overflow parsing '-1e999'"},
        {"a syntax error", "{\"x\": 1,,}",
         "input.json: line 1, column 9: syntax error while parsing object key"},
        {"nesting deeper than any loader walks", std::string(100000, '['),
         "input.json: nested deeper than 256 levels"},
        {"nothing at all", "", "input.json: line 1, column 1: syntax error while parsing value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts as a failure with a text of its own, so if Parse throws and nothing is assigned,
        // the text comparison below fails as well.
        Result<json> doc = Result<json>(Failure{"not run"});
        EXPECT_NO_THROW(doc = JsonFile::Parse(c.text, "input.json"));
        ASSERT_FALSE(doc.ok());
        // Only the start of the message is compared, which leaves any further detail after it free
        // to vary.
        EXPECT_EQ(doc.error().substr(0, c.error.size()), c.error) << doc.error();
    }
}

TEST(JsonFileParse, AByteOrderMarkIsSkipped) {
    // The last hex escape ends at the brace, since that is not a hex digit; a digit or a letter
    // from a to f there would be read as part of the escape.
    const Result<json> doc = JsonFile::Parse("\xEF\xBB\xBF{\"a\": 2}", "bom.json");
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ((*doc)["a"], 2);
}

// A double that a float cannot hold would become infinity in the game: it is refused like a wrong type.
TEST(JsonReader, NumbersAFloatCannotHoldAndRangesAreErrors) {
    const json doc =
        json::parse(R"({"big": 1e39, "tiny": -3.5e38, "ok": 1e38, "mass": 5000, "list": [2, 1e300]})");
    JsonReader r(doc, "bike.json");
    // The largest float is about 3.4e38, so 1e39 and -3.5e38 are refused while 1e38 still fits.
    EXPECT_EQ(r.Number("big", 1.0f), 1.0f);
    EXPECT_EQ(r.Number("tiny", 2.0f), 2.0f);
    EXPECT_EQ(r.Number("ok", 0.0f), 1e38f);
    // The fallback comes before the limits here, but after them in AsNumberIn below.
    EXPECT_EQ(r.NumberIn("mass", 200.0f, 20.0f, 2000.0f), 200.0f);
    // 7 lies below the lower limit of 20 and is still returned: the limits apply to values in the
    // document, not to the fallback.
    EXPECT_EQ(r.NumberIn("absent", 7.0f, 20.0f, 2000.0f), 7.0f) << "an absent field is not checked";
    std::vector<float> list;
    // 1e300 is reported as too large for a float rather than as outside 0 to 10, so that check
    // comes first.
    for (const JsonReader& e : r.Array("list")) list.push_back(e.AsNumberIn(0.0f, 10.0f, -1.0f));
    EXPECT_EQ(list, (std::vector<float>{2.0f, -1.0f}));
    const std::vector<std::string> expected = {
        "bike.json: big: the number 1e+39 is out of range",
        "bike.json: tiny: the number -3.5e+38 is out of range",
        "bike.json: mass: must lie in 20 to 2000, got 5000",
        "bike.json: list[1]: the number 1e+300 is out of range",
    };
    EXPECT_EQ(r.errors(), expected);
}

}  // namespace
}  // namespace ks
