// The tuning digest follows the bike's data: any changed byte, a file more or less changes it; the
// order files are named in does not.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/resources.h"
#include "replay/tuning_digest.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Points the resource root at a scratch folder for one scope and clears it on the way out, even
// when an assertion ends the test early. The test below rewrites small files under that root and
// compares the digest before and after each change. Digests are only comparable here because the
// root stays the same throughout.
struct DataRoot {
    explicit DataRoot(const std::filesystem::path& root) { ks::Resources::SetRoot(root); }
    ~DataRoot() { ks::Resources::SetRoot({}); }
};

TEST(TuningDigest, ChangesWithTheBikeDataAndOnlyWithIt) {
    ks::test::TestWorld tw;
    const std::filesystem::path root = tw.dataDir() / "data";
    std::filesystem::create_directories(root / "bike");
    // The stream is a temporary, closed at the end of the statement, so the next digest reads the
    // complete file.
    auto write = [&](const char* name, const char* text) { std::ofstream(root / "bike" / name) << text; };
    write("bike.json", R"({"EngineTorque": 60})");
    write("notes.txt", "not data");
    // Declared after the world, so the root is cleared before the world is destroyed.
    const DataRoot useIt(root);

    EXPECT_EQ(DataFilesIn("bike"), std::vector<std::string>{"bike/bike.json"}) << "only the .json files";
    const std::uint64_t original = BikeTuningDigest();
    EXPECT_EQ(BikeTuningDigest(), original) << "the same data, the same digest";

    write("bike.json", R"({"EngineTorque": 61})");
    const std::uint64_t torque = BikeTuningDigest();
    EXPECT_NE(torque, original);
    write("bike.json", R"({"EngineTorque": 60})");
    EXPECT_EQ(BikeTuningDigest(), original);

    write("second.json", "{}");
    const std::uint64_t twoFiles = BikeTuningDigest();
    EXPECT_NE(twoFiles, original);
    EXPECT_EQ(TuningDigest({"bike/second.json", "bike/bike.json"}), twoFiles) << "name order, not call order";
    EXPECT_NE(TuningDigest({"bike/bike.json", "bike/gone.json"}), original) << "a missing file counts too";
}

}  // namespace
}  // namespace kickstand
