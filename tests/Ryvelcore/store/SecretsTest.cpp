/*
 * Checks that tokens, keys and passwords never reach the disk or the output in clear, and that
 * sealed values which cannot be used are fetched again instead of causing errors. The fixture logs
 * Alice in and requests her status, which leaves a sealed token and exchange key in T_SERVICE.
 * Tests then alter those columns or the key store and look at the result through a fresh load, or
 * through a child process whose messages the server records.
 */
#include <WebAPI/platform/Sealing.h>
#include <WebAPI/text/Base64.h>
#include <tests/Ryvelcore/store/Database.h>
#include <tests/host/Host.h>
#include <tests/support/Child.h>
#include <tests/support/Files.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using Corvane::KeyStore;
using World::alice;
using World::lakeside;

/// Alice has a token for Lakeside, whose details are stored.
class SecretsTest : public ServerTest {
protected:
    void SetUp() override {
        logIn(alice);
        bikesOf(lakeside)->getUserRentalStatus().get();
    }

    /// Lakeside, read from the store anew.
    static ServiceInfoPtr storedCity() {
        // A new AppBusiness holds no services yet, so the values come from the rows and not from
        // the objects that SetUp filled.
        return std::make_shared<AppBusiness>(World::appId, World::bicycleBusiness)
            ->loadServices()
            .get()
            .at(0);
    }

    // Members are initialised before SetUp runs, so the lines printed during the log-in are
    // captured too.
    const Collected<std::string> output = captureOutput();
    const ServiceInfoPtr city = cityOf(lakeside);
};

CHILD_PROCESS(asksForAlicesStatus) {
    EXPECT_EQ(bikesOf(lakeside)->getUserRentalStatus().get()->money, alice.figures.money);
}

TEST_F(SecretsTest, NoFileAndNoLineHoldsASecretInClear) {
    user().changePassword(alice.password, "changed-secret").get();
    const std::string privateKey = KeyStore::device().load("com.qarvo.ryvel.private").data;
    const std::string storeKey = KeyStore::device().load("com.qarvo.ryvel.StoreKey").data;
    // The exchange key and the private key are searched for by a part only, so a file that holds
    // just a fragment with that part is noticed as well.
    const std::pair<const char*, std::string> secrets[] = {
        {"password", alice.password},
        {"password's digest", String::md5(alice.password)},
        {"new password", "changed-secret"},
        {"token", city->accessToken().value()},
        {"exchange key", lakeside.exchangeKey.substr(0, 16)},
        {"private key", privateKey.substr(privateKey.size() - 32)},
        {"store key", storeKey},
    };

    std::vector<std::string> texts = output.all();
    // The search covers the whole sandbox, including the key store's own directory, so the keys
    // must not lie there in clear either.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Support::home())) {
        if (entry.is_regular_file()) texts.push_back(Support::contentOf(entry));
    }

    for (const auto& [what, secret] : secrets)
        EXPECT_THAT(texts, Each(Not(HasSubstr(secret)))) << what;
}

TEST_F(SecretsTest, TokenAndExchangeKeyServeTheNextRun) {
    server.clearRequests();

    EXPECT_TRUE(Support::runInChild("asksForAlicesStatus"));

    // Neither "getcitytoken" nor "citybaseinfo" is among the messages, so the child took both the
    // token and the exchange key from the store.
    EXPECT_THAT(server.messages(), ElementsAre("sysinfo", "bizinfo"));
}

/// A token in clear names no member, so it serves nobody; the city's key serves all.
TEST_F(SecretsTest, AKeyThatAnEarlierReleaseLeftInClearIsReadAndSealedAtTheNextWriteItsTokenNot) {
    Database::run(
        "UPDATE T_SERVICE SET EXCHANGE_KEY_ = 'old key', ACCESS_TOKEN_ = 'old token' "
        "WHERE ID_ = 101");

    const ServiceInfoPtr stored = storedCity();
    EXPECT_EQ(stored->exchageKey(), "old key");
    EXPECT_EQ(stored->accessToken(), "");

    ASSERT_TRUE(DataManager::getInstance().updateServiceInfo(stored));
    // Searches the raw file and not just the column, so a remnant of the old value in a freed part
    // of a page would also be found.
    EXPECT_THAT(Support::contentOf(Database::file()), Not(HasSubstr("old key")));
}

TEST_F(SecretsTest, ATokenThatAnEarlierReleaseSealedForTheUserNameAloneIsFetchedAgain) {
    const std::string storeKey = KeyStore::device().load("com.qarvo.ryvel.StoreKey").data;
    // The store's real key and format are used, and only the context string differs from the one
    // expected. The value therefore cannot be opened, and the token counts as missing.
    const std::string sealed = Corvane::Sealing::seal(storeKey, city->accessToken().value(),
                                                      "access token of " + alice.phone)
                                   .value();
    Database::run("UPDATE T_SERVICE SET ACCESS_TOKEN_ = 'sealed:1:" +
                  Corvane::Base64::encode(sealed) + "' WHERE ID_ = 101");
    server.clearRequests();

    EXPECT_TRUE(Support::runInChild("asksForAlicesStatus"));

    EXPECT_THAT(server.messages(), Contains("getcitytoken"));
}

TEST_F(SecretsTest, AValueThatWasCutOrMovedToAnotherColumnReadsAsEmpty) {
    // SQL evaluates both right-hand sides against the old row, so the token column receives the
    // complete sealed key although the same statement cuts that key to 49 characters.
    Database::run(
        "UPDATE T_SERVICE SET ACCESS_TOKEN_ = EXCHANGE_KEY_, "
        "EXCHANGE_KEY_ = substr(EXCHANGE_KEY_, 1, 49)");

    EXPECT_EQ(storedCity()->exchageKey(), "");
    EXPECT_EQ(storedCity()->accessToken(), "");
}

TEST_F(SecretsTest, WhenTheStoreKeyIsLostBothAreFetchedAgain) {
    ASSERT_TRUE(KeyStore::device().remove("com.qarvo.ryvel.StoreKey"));
    server.clearRequests();

    EXPECT_TRUE(Support::runInChild("asksForAlicesStatus"));

    EXPECT_THAT(server.messages(), IsSupersetOf({"getcitytoken", "citybaseinfo"}));
}

TEST_F(SecretsTest, WithoutAKeyStoreNothingIsStoredInClearInstead) {
    // A plain file in place of the directory keeps the key store from working. Both updates must
    // then fail, since the only other choice would be to write the values unsealed.
    std::filesystem::remove_all(Support::home() / "keys");
    Support::writeFile(Support::home() / "keys", "a file in the directory's place");

    EXPECT_FALSE(DataManager::getInstance().updateServiceAccessToken(city));
    EXPECT_FALSE(DataManager::getInstance().updateServiceInfo(city));
}

}  // namespace
}  // namespace Ryvelcore
