#include <tests/host/Host.h>
#include <tests/support/Child.h>
#include <tests/support/Files.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using Corvane::KeyStore;
using Corvane::Stored;
using World::alice;
using List = Preference::List;

using SavedLoginTest = ServerTest;

const std::string key = "com.qarvo.ryvel.UserToken";

Preference recordOf(const std::string& userId, const std::string& userName) {
    return {Preference::Dictionary{{"userId", {userId}}, {"userName", {userName}}}};
}

/// A host's key store that can neither read nor write.
struct BrokenKeyStore final : KeyStore {
    Stored load(std::string_view /*name*/) override { return {Stored::Status::Failed}; }
    bool save(std::string_view /*name*/, std::string_view /*data*/) override { return false; }
    bool remove(std::string_view /*name*/) override { return true; }
};

CHILD_PROCESS(findsAlicesLoginWithUserId) {
    QJManager::getInstance().startup();
    EXPECT_FALSE(user().isLogin());
    EXPECT_EQ(user().localUserId(), argument);
    EXPECT_EQ(user().localUserName(), alice.phone);
}

CHILD_PROCESS(servesAliceWithoutAskingForHerPassword) {
    QJManager::getInstance().startup();
    EXPECT_EQ(user().getMemberInfo().get()->phone(), alice.phone);
}

CHILD_PROCESS(findsNoLogin) {
    QJManager::getInstance().startup();
    EXPECT_EQ(user().localUserName(), std::nullopt);
    EXPECT_EQ(rejectionOf(user().autoLogin()).code, "103");
}

TEST_F(SavedLoginTest, OutlivesTheProcessWithThePasswordInTheKeyStore) {
    logIn(alice);

    EXPECT_EQ(Preferences::get(key), recordOf(alice.userId, alice.phone));
    EXPECT_EQ(KeyStore::device().load(key).data, alice.password);
    EXPECT_TRUE(Support::runInChild("findsAlicesLoginWithUserId", alice.userId));
    EXPECT_TRUE(Support::runInChild("servesAliceWithoutAskingForHerPassword"));
}

TEST_F(SavedLoginTest, IsGoneForGoodAfterALogout) {
    logIn(alice);

    user().logout();

    EXPECT_EQ(Preferences::get(key), std::nullopt);
    EXPECT_EQ(KeyStore::device().load(key).status, Stored::Status::Missing);
    EXPECT_TRUE(Support::runInChild("findsNoLogin"));
}

TEST_F(SavedLoginTest, ALogoutThatCannotRemoveItSaysSoOnce) {
    const auto output = captureOutput();
    const auto complaint = HasSubstr("saved login could not be removed");
    logIn(alice);
    user().logout();
    EXPECT_THAT(output.all(), Not(Contains(complaint)));

    logIn(alice);
    {
        const Support::LoweredLimit noDescriptorLeft(RLIMIT_NOFILE, 3);
        user().logout();
    }

    EXPECT_THAT(output.all(), Contains(complaint).Times(1));
    EXPECT_FALSE(user().canAutoLogin());
}

TEST_F(SavedLoginTest, ALaterStartupDoesNotBringBackALoginThatALogoutCouldNotRemove) {
    // A first logout with descriptors to spare: the sanitizers' first look at a type needs one.
    logIn(alice);
    user().logout();
    logIn(alice);
    {
        const Support::LoweredLimit noDescriptorLeft(RLIMIT_NOFILE, 3);
        user().logout();
    }
    ASSERT_EQ(Preferences::get(key), recordOf(alice.userId, alice.phone));

    AppInfo::getAppInfo(World::appId).get();

    EXPECT_FALSE(user().canAutoLogin());
    EXPECT_EQ(rejectionOf(user().getMemberInfo()).code, "103");
    EXPECT_THAT(server.requests("getmemberinfo"), IsEmpty());
}

TEST_F(SavedLoginTest, IsUnknownBeforeStartup) {
    ASSERT_TRUE(Preferences::set(key, {List{{alice.phone}, {alice.password}}}));

    EXPECT_EQ(rejectionOf(user().getMemberInfo()).code, "103");
}

TEST_F(SavedLoginTest, BothEarlierFormsAreMovedOutOfThePreferences) {
    const std::pair<List, std::string> formsAndIds[] = {
        {List{{alice.userId}, {alice.phone}, {alice.password}}, alice.userId},
        {List{{alice.phone}, {alice.password}}, "u0000****"},
    };
    for (const auto& [form, userId] : formsAndIds) {
        SCOPED_TRACE(userId);
        ASSERT_TRUE(KeyStore::device().remove(key));
        ASSERT_TRUE(Preferences::set(key, {form}));

        EXPECT_TRUE(Support::runInChild("findsAlicesLoginWithUserId", userId));

        EXPECT_EQ(Preferences::get(key), recordOf(userId, alice.phone));
        EXPECT_THAT(Support::contentOf(Support::home() / "preferences.json"),
                    Not(HasSubstr(alice.password)));
        EXPECT_TRUE(Support::runInChild("servesAliceWithoutAskingForHerPassword"));
    }
}

TEST_F(SavedLoginTest, AValueOfNoKnownFormIsNoLoginAndStays) {
    const std::pair<const char*, Preference> values[] = {
        {"one text", {List(1, {"a"})}},
        {"four texts", {List(4, {"a"})}},
        {"a number in the list", {List{{"name"}, {1.0}}}},
        {"a record without an id", {Preference::Dictionary{{"userName", {"name"}}}}},
        {"a text", {"name"}},
    };
    for (const auto& [what, value] : values) {
        ASSERT_TRUE(Preferences::set(key, value));
        EXPECT_TRUE(Support::runInChild("findsNoLogin")) << what;
        EXPECT_EQ(Preferences::get(key), value) << what;
    }
}

TEST_F(SavedLoginTest, APasswordThatTheKeyStoreRefusesServesOnlyThisProcess) {
    KeyStore::setDevice(std::make_shared<BrokenKeyStore>());

    logIn(alice);
    QJManager::getInstance().startup();

    EXPECT_NO_THROW(user().autoLogin().get());
    EXPECT_EQ(Preferences::get(key), recordOf(alice.userId, alice.phone));
    EXPECT_TRUE(Support::runInChild("findsNoLogin"));
    EXPECT_EQ(Preferences::get(key), std::nullopt) << "a record without a password is removed";
}

TEST_F(SavedLoginTest, APasswordThatCannotBeReadJustNowKeepsItsRecord) {
    KeyStore::setDevice(std::make_shared<BrokenKeyStore>());

    startWithSavedLogin(alice);

    EXPECT_FALSE(user().canAutoLogin());
    EXPECT_EQ(Preferences::get(key), recordOf(alice.userId, alice.phone));
}

}  // namespace
}  // namespace Ryvelcore
