#include <tests/host/Host.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using StandIn::Reply;

using RejectionTest = ServerTest;

TEST_F(RejectionTest, TwoFailuresOfOneCodeEachKeepTheirServersMessage) {
    server.script("getresetpwdvcode", Reply{"104", "first"});
    server.script("getresetpwdvcode", Reply{"104", "second"});

    const auto first = askForResetCode();
    EXPECT_EQ(rejectionOf(first), (Rejection{"104", "first"}));
    EXPECT_EQ(rejectionOf(askForResetCode()), (Rejection{"104", "second"}));

    EXPECT_EQ(rejectionOf(first), (Rejection{"104", "first"}));
    EXPECT_EQ(Err::get("104")->detail(), std::nullopt);
}

TEST_F(RejectionTest, ABareRejectionShowsNoStaleDetail) {
    for (const char* code : {"103", "106", "107"}) Err::get(code, "stale");
    server.script("sysinfo", Reply{"107", "not passed on"});

    EXPECT_EQ(rejectionOf(AppInfo::getAppInfo(World::appId)), Rejection{"107"});
    EXPECT_EQ(rejectionOf(bicycleBusiness()->selectServiceById("0")), Rejection{"106"});
    EXPECT_EQ(rejectionOf(user().autoLogin()), Rejection{"103"});
    EXPECT_EQ(rejectionOf(user().getMemberInfo()), Rejection{"103"});
}

TEST_F(RejectionTest, AnUnknownCodeBecomesTheTablesOtherError) {
    server.script("getresetpwdvcode", Reply{"4711", "unheard of"});

    EXPECT_THAT([] { askForResetCode().get(); },
                Throws<KxReturnInfo>(AllOf(
                    Field(&KxReturnInfo::retCode, "109"), Field(&KxReturnInfo::retMsg, "其他错误"),
                    Property(&KxReturnInfo::detail, testing::Optional(Eq("unheard of"))))));
}

TEST_F(RejectionTest, EveryAccountOperationPassesARefusalOn) {
    const std::pair<const char*, Operation> operations[] = {
        {"getmemberinfo", [] { return user().getMemberInfo(); }},
        {"getregistvcode", [] { return user().getRegistVCode(World::appId, "1"); }},
        {"register", [] { return user().register_("1", "password", "code"); }},
        {"getresetpwdvcode", askForResetCode},
        {"resetpwd", [] { return user().resetPassword("1", "password", "code"); }},
        {"updatepwd", [] { return user().changePassword("old", "new"); }},
        {"bindnewphone", [] { return user().bindNewPhoneNumber("1", "code"); }},
        {"listMail", [] { return user().queryUserMails(); }},
        {"submitMail", [] { return UserMail("title", "text").submit(World::appId, "1"); }},
    };
    logIn(World::alice);

    for (const auto& [message, operation] : operations) {
        server.script(message, Reply{"1008", message});
        EXPECT_EQ(rejectionOf(operation()), (Rejection{"1008", message}));
    }
    EXPECT_TRUE(user().isLogin());
}

}  // namespace
}  // namespace Ryvelcore
