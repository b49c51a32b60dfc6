/*
 * Checks that resource names are resolved, read and parsed relative to one root folder, and that
 * failures say what went wrong. The fixture points the root at a new temporary folder, tests fill
 * it with Write, and Resources or JsonFile reads the files back by name. The root is shared by the
 * whole process, so it is set before each fixture test and cleared after it.
 */
#include "engine/core/resources.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <string>

#include "engine/core/json_file.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// A fresh temporary data folder used as the resource root for one test.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id separates test programs running at once; the suite and test names
        // separate tests within one program.
        root_ = fs::temp_directory_path() / ("ks-data-" + std::to_string(::getpid()) + "-" +
                                             info->test_suite_name() + "-" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        Resources::SetRoot(root_);
    }
    void TearDown() override {
        // An empty path means no override. Without this, later code in the process would look in
        // the folder deleted below.
        Resources::SetRoot({});
        fs::remove_all(root_);
    }

    // Creates the parent folders first, because a file stream does not. The temporary stream
    // closes at the end of its statement, so the text is written out before a test reads it.
    void Write(const std::string& name, const std::string& text) {
        const fs::path path = root_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path root_;
};

using ResourcesTest = DataFolder;

TEST_F(ResourcesTest, NamesStayInsideTheDataFolder) {
    // resolvesTo picks the branch: when set, the resolved path must match it; when null,
    // errorFragment must appear in the error. No file is written here, so accepted names resolve
    // without existing. For example, a/../b becomes b, while a/../../b becomes ../b and is
    // refused.
    struct Case {
        const char* name;
        const char* resolvesTo;  // relative to the root; nullptr when refused
        const char* errorFragment;
        const char* why;
    };
    const Case cases[] = {
        {"missions.json", "missions.json", nullptr, "plain name"},
        {"tracks/testtrack.json", "tracks/testtrack.json", nullptr, "subfolder"},
        {"a/../b", "b", nullptr, "climbs back down inside the folder"},
        {"./tracks//x.json", "tracks/x.json", nullptr, "redundant parts are normalised"},
        {"../x", nullptr, "climbs out", "parent of the root"},
        {"a/../../b", nullptr, "climbs out", "climbs out after normalisation"},
        {"tracks/../../../etc/passwd", nullptr, "climbs out", "deep climb"},
        {"/etc/passwd", nullptr, "absolute", "absolute path"},
        {"", nullptr, "empty", "no name"},
        {"a/..", nullptr, "names no file", "normalises to the root itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Result<fs::path> path = Resources::Resolve(c.name);
        if (c.resolvesTo != nullptr) {
            ASSERT_TRUE(path.ok()) << path.error();
            EXPECT_EQ(*path, root_ / c.resolvesTo);
        } else {
            ASSERT_FALSE(path.ok()) << *path;
            EXPECT_NE(path.error().find(c.errorFragment), std::string::npos) << path.error();
            // Reading must refuse the name too: with the test folder directly under /tmp, the deep
            // climb would reach the real /etc/passwd.
            EXPECT_FALSE(Resources::ReadText(c.name).ok());
        }
    }
}

TEST_F(ResourcesTest, ReadTextReadsFromTheRootAndNamesMissingFiles) {
    Write("tracks/testtrack.json", "{\"length\": 3}\n");
    const Result<std::string> text = Resources::ReadText("tracks/testtrack.json");
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(*text, "{\"length\": 3}\n");

    const Result<std::string> missing = Resources::ReadText("tracks/nowhere.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("tracks/nowhere.json: not found"), std::string::npos) << missing.error();
    EXPECT_NE(missing.error().find((root_ / "tracks/nowhere.json").string()), std::string::npos)
        << "the error says where it looked: " << missing.error();

    // Write created this folder above, so a check that the path merely exists would let it
    // through.
    const Result<std::string> folder = Resources::ReadText("tracks");
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find("is a folder"), std::string::npos) << folder.error();
}

TEST_F(ResourcesTest, ClearingTheOverrideFallsBackToTheSourceDataFolder) {
    EXPECT_EQ(Resources::Root(), root_);
    Resources::SetRoot({});
    // The test executable has no data/ beside it, so the search ends at the source tree.
    EXPECT_EQ(Resources::Root(), fs::path(KS_SOURCE_DATA_DIR));
}

TEST(ResultTest, ReadingTheValueOfAFailureThrowsWithItsMessage) {
    const Result<int> failed = Failure{"missions.json: not found"};
    EXPECT_EQ(failed.value_or(7), 7);
    try {
        (void)failed.value();
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("missions.json: not found"), std::string::npos);
    }
}

using JsonFileTest = DataFolder;

TEST_F(JsonFileTest, LoadParsesAResourceAndAllowsComments) {
    Write("tracks/a.json", "// designer note\n{ \"gates\": [1, 2] /* two for now */ }\n");
    const Result<nlohmann::json> doc = JsonFile::Load("tracks/a.json");
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ((*doc)["gates"].size(), 2u);

    const Result<nlohmann::json> missing = JsonFile::Load("tracks/b.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("tracks/b.json: not found"), std::string::npos) << missing.error();
}

TEST_F(JsonFileTest, SyntaxErrorsNameTheFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* expected;  // the start of the error
        const char* why;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": x\n}\n", "missions.json: line 3, column 8: ", "bad literal on line 3"},
        {"{\"a\": 1,}", "missions.json: line 1, column 9: ", "trailing comma"},
        {"{\"a\": [1, 2\n", "missions.json: line 2, column 1: ", "cut short"},
        {"", "missions.json: line 1, column 1: ", "empty file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Write("missions.json", c.text);
        const Result<nlohmann::json> doc = JsonFile::Load("missions.json");
        ASSERT_FALSE(doc.ok());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(doc.error().rfind(c.expected, 0), 0u) << doc.error();
        EXPECT_EQ(doc.error().find("json.exception"), std::string::npos) << "library noise: " << doc.error();
    }
}

}  // namespace
}  // namespace ks
