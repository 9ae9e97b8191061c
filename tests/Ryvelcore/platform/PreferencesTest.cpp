#include <Ryvelcore/platform/Preferences.h>
#include <tests/support/Child.h>
#include <tests/support/Files.h>
#include <tests/support/Sandbox.h>

#include <gtest/gtest.h>

#include <cmath>

namespace Ryvelcore {
namespace {

using Dictionary = Preference::Dictionary;
using List = Preference::List;

std::filesystem::path file() {
    return Support::home() / "preferences.json";
}

const Preference ofEveryKind{Dictionary{
    {"text", {"西湖 \"1\""}},
    {"number", {0.1}},
    {"list", {List{{"1"}, {1.0}}}},
    {"empty list", {List()}},
    {"empty dictionary", {Dictionary()}},
}};

CHILD_PROCESS(readsEveryKindOfPreference) {
    EXPECT_EQ(Preferences::get("all"), ofEveryKind);
}

TEST(Preferences, EveryKindOfValueOutlivesTheProcessInAPrivateFile) {
    ASSERT_TRUE(Preferences::set("all", ofEveryKind));

    EXPECT_TRUE(Support::runInChild("readsEveryKindOfPreference"));
    EXPECT_EQ(Support::modeOf(file()), 0600);
}

TEST(Preferences, AChangeConcernsOnlyItsOwnKey) {
    Support::writeFile(file(), R"({"kept": "a", "replaced": "b", "removed": "c"})");

    EXPECT_TRUE(Preferences::set("replaced", {2.0}));
    EXPECT_TRUE(Preferences::remove("removed"));
    EXPECT_TRUE(Preferences::remove("never there"));

    EXPECT_EQ(Preferences::getText("kept"), "a");
    EXPECT_EQ(Preferences::get("replaced"), Preference{2.0});
    EXPECT_EQ(Preferences::getText("replaced"), "");
    EXPECT_EQ(Preferences::get("removed"), std::nullopt);
}

TEST(Preferences, ADamagedFileReadsAsEmptyAndCanBeWrittenAgain) {
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", R"({"key": "old", )"},
        {"not an object", R"(["key"])"},
        {"not UTF-8", "{\"key\": \"\xFF\"}"},
        {"nested too deeply", R"({"key": "old", "deep": )" + deep + "}"},
    };
    for (const auto& [fault, content] : cases) {
        Support::writeFile(file(), content);
        EXPECT_EQ(Preferences::get("key"), std::nullopt) << fault;
        EXPECT_TRUE(Preferences::set("key", {"new"})) << fault;
        EXPECT_EQ(Preferences::getText("key"), "new") << fault;
    }
}

TEST(Preferences, AValueThatCouldNotBeReadBackIsRefused) {
    Preference deep{"core"};
    for (int level = 0; level < 100; ++level) deep = {List(1, deep)};
    ASSERT_TRUE(Preferences::set("key", {"old"}));

    EXPECT_FALSE(Preferences::set("key", {"\xFF"}));
    EXPECT_FALSE(Preferences::set("key", {std::nan("")}));
    EXPECT_FALSE(Preferences::set("key", deep));

    EXPECT_EQ(Preferences::getText("key"), "old");
}

TEST(Preferences, AFailedSaveIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(Preferences::set("key", {"old"}));
    {
        const Support::FullDisk fullDisk;
        EXPECT_FALSE(Preferences::set("key", {"new"}));
    }
    EXPECT_EQ(Preferences::getText("key"), "old");
}

TEST(Preferences, AnUnusableDataDirectoryReadsAsEmptyAndRefusesChanges) {
    Support::writeFile(Support::home(), "a file in the directory's place");

    EXPECT_FALSE(Preferences::set("key", {"value"}));
    EXPECT_EQ(Preferences::get("key"), std::nullopt);
}

constexpr int keysPerWriter = 20;

CHILD_PROCESS(setsManyPreferences) {
    for (int key = 0; key < keysPerWriter; ++key) {
        EXPECT_TRUE(Preferences::set(argument + std::to_string(key), {"set"}));
    }
}

TEST(Preferences, ProcessesThatWriteAtOnceLoseNoKey) {
    Support::Child first("setsManyPreferences", "a");
    Support::Child second("setsManyPreferences", "b");
    ASSERT_EQ(first.wait().status, 0);
    ASSERT_EQ(second.wait().status, 0);

    for (const std::string writer : {"a", "b"}) {
        for (int key = 0; key < keysPerWriter; ++key) {
            EXPECT_EQ(Preferences::getText(writer + std::to_string(key)), "set");
        }
    }
}

}  // namespace
}  // namespace Ryvelcore
