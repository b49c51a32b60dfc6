// The text table behind the publisher's labels: entry 0's texts by key, Chinese first; absent keys,
// short entries and bad tables leave labels as they are, with a log line.

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "menus/json_data_manager.h"
#include "menus/local_text.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// In each TextLanguage list the Chinese text comes first and the other language second, so Short
// has no second text. The key of the last row in the first entry differs from both of its texts,
// so a label showing one of them can only have got it by lookup.
constexpr const char* kTable = R"({"AllData": [
    {"ScenceName": "Menu", "Data": [
        {"TextName": "Selected", "TextLanguage": ["已选择", "Selected"]},
        {"TextName": "Short", "TextLanguage": ["只有中文"]},
        {"TextName": "Twice", "TextLanguage": ["第一", "first"]},
        {"TextName": "Twice", "TextLanguage": ["第二", "second"]},
        {"TextName": "Play now", "TextLanguage": ["开始", "Start"]}]},
    {"ScenceName": "Level", "Data": [{"TextName": "OnlyInLevel", "TextLanguage": ["关卡", "Level"]}]}]})";

class TextTable : public ::testing::Test {
protected:
    // The table is a single shared instance, so each test loads this one afresh. The world already
    // exists by then, so its log catches what the loading reports.
    void SetUp() override { JsonDataManager::Instance().Load(kTable, "test table"); }
    // The shared table outlives the test, so the packaged texts are put back for whatever runs
    // next.
    void TearDown() override { JsonDataManager::Instance().LoadPackaged(); }

    // A label on an object of this name with this text, and a LocalText (or LocalText2) on it.
    template <class T>
    std::string Shown(const std::string& objectName, const std::string& text) {
        ks::Text* label = nullptr;
        world.Build([&](ks::World& w) {
            ks::GameObject& o = w.CreateObject(objectName);
            label = &o.AddComponent<ks::Text>();
            // The text is set before the component is added, because LocalText2 uses it as the
            // key, and LocalText must leave it alone when nothing is found.
            label->text = text;
            o.AddComponent<T>();
        });
        world.Step(1);
        return label->text;
    }

    ks::test::TestWorld world;
};

TEST_F(TextTable, LabelsShowTheirEntrysTextOrKeepTheirOwn) {
    struct Case {
        const char* object;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {"Selected", "已选择", "a key of entry 0 shows its Chinese text"},
        {"Nowhere", "scene text", "an absent key leaves the label"},
        {"OnlyInLevel", "scene text", "only entry 0 is read"},
        {"Twice", "第一", "of a key given twice the first is kept"},
    };
    // Every case builds its own object, whose name is the key that LocalText looks up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Shown<LocalText>(c.object, "scene text"), c.expected);
    }
    EXPECT_TRUE(world.log().Contains("\"Twice\" twice")) << world.Problems();
    EXPECT_TRUE(world.log().Contains("test table")) << "the duplicate names the file";
    EXPECT_EQ(Shown<LocalText>("Short", "scene text"), "只有中文") << "its Chinese text is there";
    // Asking for a text past the end of a short entry must give null and not read beyond the list.
    EXPECT_EQ(LocalizedText("Short", false), nullptr) << "the other language is not";
    EXPECT_TRUE(world.log().Contains("\"Short\" has 1 texts"));
}

TEST_F(TextTable, WithoutChineseTheOtherLanguageShows) {
    world.Build([](ks::World&) {});
    const JsonDataManager::Texts* texts = JsonDataManager::Instance().FindLocalizationText("Selected", 0);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(*LocalizedText("Selected", false), "Selected");
    // The second argument chooses the entry. The table has only two, so 7 is out of range and
    // gives null even for a known key.
    EXPECT_EQ(JsonDataManager::Instance().FindLocalizationText("Selected", 7), nullptr);
}

TEST_F(TextTable, LocalText2LooksUpTheLabelsOwnTextAndNotesIt) {
    LocalText2::xx.clear();
    // SomeButton is no key in the table, so the match can only come from the label's own text.
    EXPECT_EQ(Shown<LocalText2>("SomeButton", "Play now"), "开始");
    EXPECT_EQ(LocalText2::xx, "Play now\n");
}

TEST_F(TextTable, AMalformedOrMissingTableLeavesEveryLabel) {
    // The three inputs fail in different ways: the first is cut off, the second is valid JSON with
    // a number where a name belongs, and the third is an array where an object is expected.
    for (const char* text : {"{\"AllData\": [", "{\"AllData\": [{\"Data\": [{\"TextName\": 3}]}]}", "[]"}) {
        SCOPED_TRACE(text);
        // Clearing the log each round makes sure the message found below belongs to this input.
        world.log().Clear();
        EXPECT_FALSE(JsonDataManager::Instance().Load(text, "broken.json"));
        EXPECT_TRUE(world.log().Contains("broken.json")) << world.Problems();
        // This key was in the good table loaded by SetUp, so the unchanged label also shows that a
        // failed load leaves no old entries in use.
        EXPECT_EQ(Shown<LocalText>("Selected", "scene text"), "scene text");
    }
}

TEST(PackagedTextTable, HoldsTheInterfaceTextsTheGameQuotes) {
    ks::test::TestWorld world;
    ASSERT_TRUE(JsonDataManager::Instance().LoadPackaged()) << world.Problems();
    const JsonDataManager& table = JsonDataManager::Instance();
    ASSERT_FALSE(table.LocalizationData.AllData.empty());
    EXPECT_EQ(table.LocalizationData.AllData[0].ScenceName, "Menu");
    struct Want {
        const char* key;
        const char* chinese;
    };
    for (const Want& w :
         {Want{"Selected", "已选择"}, Want{"SupportMail", "客服邮箱："}, Want{"NoMoneyHintText", "金币不足"},
          Want{"Mail", nullptr}, Want{"MoreGames", nullptr}, Want{"PrivacyPolicy", nullptr},
          Want{"AccountCancellation", nullptr}}) {
        SCOPED_TRACE(w.key);
        const JsonDataManager::Texts* t = table.FindLocalizationText(w.key, 0);
        ASSERT_NE(t, nullptr);
        // Both texts must be present before the first is read below, so this check has to stop the
        // test.
        ASSERT_EQ(t->size(), 2u);
        // Entries without a quoted text are checked only for being there in both languages, so
        // their wording may change freely.
        if (w.chinese) {
            EXPECT_EQ((*t)[0], w.chinese);
        }
    }
    EXPECT_TRUE(world.Problems().empty()) << world.Problems();
}

}  // namespace
}  // namespace kickstand
