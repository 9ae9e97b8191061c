// What goes to the member server before a request, in each state of session and login.

#include <tests/host/Host.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;

enum class Before { Nothing, SavedLogin, Login };

struct Row {
    const char* name;
    Operation request;
    Before before;
    bool isConnected;
    const char* refused;  ///< The message that the server refuses with "107", if any.
    std::vector<std::string> sent;
    const char* outcome;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class PrepareTest : public ServerTest, public WithParamInterface<Row> {
protected:
    void SetUp() override {
        const Row& row = GetParam();
        if (row.before == Before::SavedLogin) startWithSavedLogin(World::alice);
        if (row.before == Before::Login) logIn(World::alice);
        if (row.isConnected) askForResetCode().get();
        if (row.before == Before::Login && !row.isConnected) loseSession();
        server.clearRequests();
    }

    void loseSession() {
        server.expireSessions();
        ASSERT_EQ(rejectionOf(askForResetCode()).code, "101");
    }
};

TEST_P(PrepareTest, Sends) {
    const Row& row = GetParam();
    if (row.refused) server.script(row.refused, StandIn::Reply{"107"});

    EXPECT_EQ(rejectionOf(row.request()).code, row.outcome);

    EXPECT_EQ(server.messages(), row.sent);
}

const Operation needsNothing = [] { return AppInfo::getAppInfo(World::appId); };
const Operation needsSession = askForResetCode;
const Operation needsMember = [] { return user().queryUserMails(); };

constexpr bool connected = true;
constexpr bool unconnected = false;
constexpr const char* none = nullptr;

// clang-format off
const Row rows[] = {
    {"ASessionlessRequestAtOnce",
     needsNothing, Before::SavedLogin, unconnected, none, {"sysinfo"}, "fulfilled"},

    {"ARequestAtOnceWhenConnected",
     needsSession, Before::SavedLogin, connected, none, {"getresetpwdvcode"}, "fulfilled"},
    {"AKeyExchangeFirstWhenUnconnected",
     needsSession, Before::SavedLogin, unconnected, none,
     {"getclientkey", "getresetpwdvcode"}, "fulfilled"},
    {"NothingAfterARefusedKeyExchange",
     needsSession, Before::Nothing, unconnected, "getclientkey", {"getclientkey"}, "107"},

    {"AMembersRequestAtOnceWhenLoggedIn",
     needsMember, Before::Login, connected, none, {"listMail"}, "fulfilled"},
    {"NoSecondLoginForAMemberWhoLostTheSession",  // The server then answers "103".
     needsMember, Before::Login, unconnected, none, {"getclientkey", "listMail"}, "103"},
    {"NothingOfAMemberAfterARefusedKeyExchange",
     needsMember, Before::Login, unconnected, "getclientkey", {"getclientkey"}, "107"},

    {"NothingWithoutASavedLogin",
     needsMember, Before::Nothing, connected, none, {}, "103"},
    {"TheSavedLoginFirst",
     needsMember, Before::SavedLogin, connected, none, {"clientlogin", "listMail"}, "fulfilled"},
    {"NothingAfterARefusedLogin",
     needsMember, Before::SavedLogin, connected, "clientlogin", {"clientlogin"}, "107"},

    {"OnlyAKeyExchangeWithoutASavedLogin",
     needsMember, Before::Nothing, unconnected, none, {"getclientkey"}, "103"},
    {"AKeyExchangeAndTheSavedLoginFirst",
     needsMember, Before::SavedLogin, unconnected, none,
     {"getclientkey", "clientlogin", "listMail"}, "fulfilled"},
    {"NoLoginAfterARefusedKeyExchange",
     needsMember, Before::SavedLogin, unconnected, "getclientkey", {"getclientkey"}, "107"},
    {"NothingAfterAKeyExchangeAndARefusedLogin",
     needsMember, Before::SavedLogin, unconnected, "clientlogin",
     {"getclientkey", "clientlogin"}, "107"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(, PrepareTest, ValuesIn(rows));

}  // namespace
}  // namespace Ryvelcore
