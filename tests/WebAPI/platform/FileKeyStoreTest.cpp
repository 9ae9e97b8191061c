/*
 * Exercises the default key store through its interface and then inspects or damages its files
 * from outside. An item lies in a file named by the MD5 of its name and can be read just with the
 * secret that lies beside it. The tests keep four outcomes of a load apart: found, missing,
 * damaged and failed. They share the store of their process and expect its directory to hold
 * nothing at the start.
 */
#include <WebAPI/platform/KeyStore.h>
#include <WebAPI/text/String.h>
#include <tests/support/Child.h>
#include <tests/support/Files.h>
#include <tests/support/Sandbox.h>
#include <tests/support/Threads.h>

#include <gmock/gmock.h>

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using enum Stored::Status;
using testing::HasSubstr;
using testing::Not;

class DefaultKeyStore : public testing::Test {
protected:
    // The digest is plain hexadecimal, so a name with slashes or dots cannot lead out of the
    // directory.
    fs::path fileOf(std::string_view name) const {
        return directory / (String::md5(name) + ".item");
    }

    // The empty braces are the end iterator. The directory must exist by now, or the iterator
    // throws.
    std::vector<fs::path> files() const { return {fs::directory_iterator(directory), {}}; }

    KeyStore& store = KeyStore::device();
    const fs::path directory = Support::home() / "keys";
};

TEST_F(DefaultKeyStore, SavesReplacesAndRemovesAnItem) {
    EXPECT_EQ(store.load("login").status, Missing);

    // Each round replaces the item of the one before. An empty item must be found, not missing,
    // and a zero byte must not cut the data short.
    for (const std::string& data : {"first"s, ""s, "\0\xFF"s, std::string(10'000, 'x')}) {
        ASSERT_TRUE(store.save("login", data));
        EXPECT_EQ(store.load("login").status, Found);
        EXPECT_EQ(store.load("login").data, data);
    }
    EXPECT_EQ(files().size(), 2U) << "the item and the installation's secret";

    EXPECT_TRUE(store.remove("login"));
    EXPECT_EQ(store.load("login").status, Missing);
    // Removing what is not there counts as success.
    EXPECT_TRUE(store.remove("login"));
}

CHILD_PROCESS(loadsTheLogin) {
    EXPECT_EQ(KeyStore::device().load("login").data, argument);
}

TEST_F(DefaultKeyStore, AnItemOutlivesTheProcess) {
    ASSERT_TRUE(store.save("login", "password"));
    EXPECT_TRUE(Support::runInChild("loadsTheLogin", "password"));
}

TEST_F(DefaultKeyStore, ItsFilesArePrivateAndHoldNothingInClear) {
    // Used as a path, this name would end up beside the directory, at the place checked next.
    ASSERT_TRUE(store.save("../login", "password"));

    EXPECT_FALSE(fs::exists(Support::home() / "login"));
    EXPECT_EQ(Support::modeOf(directory), 0700);
    for (const fs::path& file : files()) {
        EXPECT_EQ(Support::modeOf(file), 0600) << file;
        EXPECT_THAT(Support::contentOf(file), Not(HasSubstr("password"))) << file;
    }
}

TEST_F(DefaultKeyStore, SealsTheSameDataDifferentlyEachTime) {
    ASSERT_TRUE(store.save("login", "password"));
    const std::string first = Support::contentOf(fileOf("login"));
    ASSERT_TRUE(store.save("login", "password"));

    EXPECT_NE(Support::contentOf(fileOf("login")), first);
}

TEST_F(DefaultKeyStore, ADamagedOrSwappedItemIsNeverReturnedAsData) {
    ASSERT_TRUE(store.save("login", "password"));
    // The other item's file is intact, so it can be refused under this name only if the name is
    // part of what is checked.
    ASSERT_TRUE(store.save("other", "something else"));
    const std::string sound = Support::contentOf(fileOf("login"));

    std::vector<std::string> contents{Support::contentOf(fileOf("other")), sound + "x"};
    // Adds every shorter prefix, the empty file included, and a copy with the lowest bit flipped
    // at every byte.
    for (std::size_t at = 0; at < sound.size(); ++at) {
        contents.push_back(sound.substr(0, at));
        // emplace_back returns the new element, so the flip hits that copy and not the sound
        // content.
        contents.emplace_back(sound)[at] ^= 1;
    }
    for (const std::string& content : contents) {
        Support::writeFile(fileOf("login"), content);
        const Stored item = store.load("login");
        EXPECT_EQ(item.status, Damaged);
        EXPECT_EQ(item.data, "");
    }
}

TEST_F(DefaultKeyStore, ALostSecretCostsTheOldItemsButNotTheStore) {
    ASSERT_TRUE(store.save("old", "password"));
    fs::remove(directory / "secret");
    // Holds only if a load does not rely on a secret remembered from the save before.
    EXPECT_EQ(store.load("old").status, Damaged);

    // Saving makes a new secret. The old item stays damaged instead of turning into a missing one.
    ASSERT_TRUE(store.save("new", "token"));

    EXPECT_EQ(store.load("new").data, "token");
    EXPECT_EQ(store.load("old").status, Damaged);
}

TEST_F(DefaultKeyStore, AFailedSaveIsReportedAndKeepsTheOldItem) {
    ASSERT_TRUE(store.save("login", "old"));
    {
        // The disk is full until this object's block ends, so the checks after it run under normal
        // conditions.
        const Support::FullDisk fullDisk;
        EXPECT_FALSE(store.save("login", "new"));
    }
    EXPECT_EQ(store.load("login").data, "old");
    EXPECT_EQ(files().size(), 2U) << "no draft is left behind";
}

TEST_F(DefaultKeyStore, AnUnusableDirectoryIsAFailureNotAMissingItem) {
    Support::writeFile(directory, "a file in the directory's place");

    EXPECT_FALSE(store.save("login", "password"));
    // Were this reported as missing, a caller would take the login for one that was never saved.
    EXPECT_EQ(store.load("login").status, Failed);
    EXPECT_FALSE(store.remove("login"));
}

TEST_F(DefaultKeyStore, ThreadsThatSaveFirstAgreeOnOneSecret) {
    constexpr int threads = 8;
    // The names differ, so the threads compete just for the secret. If each kept its own, the
    // items sealed with a losing one would not load.
    Support::onThreads(threads, [&](int thread) { store.save(std::to_string(thread), "data"); });

    for (int thread = 0; thread < threads; ++thread) {
        EXPECT_EQ(store.load(std::to_string(thread)).data, "data") << thread;
    }
}

}  // namespace
}  // namespace Corvane
