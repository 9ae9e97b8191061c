// What a host may hand over once, and what stands in for it otherwise.

#include <WebAPI/platform/Console.h>
#include <WebAPI/platform/DataDirectory.h>
#include <WebAPI/platform/FileKeyStore.h>
#include <tests/support/Child.h>
#include <tests/support/Files.h>
#include <tests/support/Sandbox.h>

#include <gmock/gmock.h>

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Runs in a child because the directory is settled once per process, while the test tries several
// environments.
CHILD_PROCESS(findsTheDataDirectoryAt) {
    EXPECT_EQ(dataDirectory(), argument);
    EXPECT_EQ(Support::modeOf(argument), 0700);
}

TEST(DataDirectory, IsCreatedPrivateWhereTheFirstUsableVariableSays) {
    const fs::path root = Support::home();
    setenv("RYVEL_HOME", (root / "own").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("HOME", (root / "user").c_str(), 1);
    // RYVEL_HOME is taken as it is, and the other two get a subdirectory appended.
    EXPECT_TRUE(Support::runInChild("findsTheDataDirectoryAt", root / "own"));

    // A variable that is set but empty has to count as unusable, so the next one decides.
    setenv("RYVEL_HOME", "", 1);
    EXPECT_TRUE(Support::runInChild("findsTheDataDirectoryAt", root / "data/ryvel"));

    unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(Support::runInChild("findsTheDataDirectoryAt", root / "user/.local/share/ryvel"));
}

TEST(DataDirectory, TheHostsChoiceComesFirstAndSurvivesAChangeOfWorkingDirectory) {
    // Made canonical because the working directory is reported without symbolic links and the
    // paths are compared as text.
    const fs::path start = fs::canonical(Support::home().parent_path());
    fs::current_path(start);
    // The relative path has to be resolved now; resolved at first use, it would become /chosen.
    setDataDirectory("chosen");
    fs::current_path("/");

    EXPECT_EQ(dataDirectory(), start / "chosen");
    // The default directory must not be created when the host has chosen another.
    EXPECT_FALSE(fs::exists(Support::home()));
}

CHILD_PROCESS(writesToConsoleAndLog) {
    const fs::path console = Support::home() / "stdout";
    const fs::path log = Support::home() / "stderr";
    // A stream sent to a file is normally fully buffered, so a line that print did not flush would
    // be lost at the _Exit below.
    ASSERT_TRUE(std::freopen(console.c_str(), "w", stdout));
    ASSERT_TRUE(std::freopen(log.c_str(), "w", stderr));
    Console::print("printed");
    Console::log("logged");
    std::_Exit(EXIT_SUCCESS);  // Flushes nothing.
}

TEST(Console, WritesWholeLinesToTheStandardStreamsAtOnce) {
    // The child can open its two files only if the directory exists.
    fs::create_directory(Support::home());
    ASSERT_TRUE(Support::runInChild("writesToConsoleAndLog"));

    EXPECT_EQ(Support::contentOf(Support::home() / "stdout"), "printed\n");
    EXPECT_EQ(Support::contentOf(Support::home() / "stderr"), "logged\n");
}

TEST(Console, ASinkGetsOnlyItsOwnEntriesAndAnEmptyOneDiscards) {
    std::vector<std::string> logged;
    Console::setLogSink([&](std::string_view entry) { logged.emplace_back(entry); });
    Console::setConsoleSink(nullptr);

    Console::print("printed");
    Console::log("logged");

    EXPECT_THAT(logged, ElementsAre("logged"));
}

TEST(Settings, TheHostsKeyStoreTakesThePlaceOfTheDefault) {
    const auto store = std::make_shared<FileKeyStore>(Support::home() / "elsewhere");
    // The refused null must not use up the one chance to set a store, as the next line still has
    // to succeed.
    EXPECT_THROW(KeyStore::setDevice(nullptr), std::invalid_argument);
    KeyStore::setDevice(store);

    EXPECT_EQ(&KeyStore::device(), store.get());
}

TEST(Settings, OneThatWasSetOrUsedBeforeIsRefusedByName) {
    // Matches a logic_error whose message names the setting, so that a host can tell which call
    // came too late.
    const auto isRefused = [](const char* name) {
        return ThrowsMessage<std::logic_error>(HasSubstr(name));
    };
    const auto store = std::make_shared<FileKeyStore>("late");
    KeyStore::device();  // Uses the data directory too.
    Console::print("first use");
    // Even a null sink counts as set, so the second call below is refused.
    Console::setLogSink(nullptr);

    EXPECT_THAT([&] { KeyStore::setDevice(store); }, isRefused("key store"));
    EXPECT_THAT([] { setDataDirectory("late"); }, isRefused("data directory"));
    EXPECT_THAT([] { Console::setConsoleSink(nullptr); }, isRefused("console sink"));
    EXPECT_THAT([] { Console::setLogSink(nullptr); }, isRefused("log sink"));
    // The refused call must leave the directory in use unchanged.
    EXPECT_EQ(dataDirectory(), Support::home());
}

}  // namespace
}  // namespace Corvane
