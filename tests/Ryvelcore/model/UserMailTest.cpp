/*
 * Checks that a submitted mail comes back from the user's list, and how both requests treat
 * missing or odd values. The fixture logs alice in before each test, so the tests submit and list
 * mails as her. What was sent is read from the server's last request, what was received from the
 * returned mails.
 */
#include <tests/host/Host.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;

class UserMailTest : public ServerTest {
protected:
    void SetUp() override { logIn(World::alice); }
};

TEST_F(UserMailTest, EachSubmissionSendsANewMailThatTheListThenShows) {
    // The title and content hold markup and the end of a CDATA section, so they come back
    // unchanged only if they are escaped properly.
    const UserMail mail("车锁 <1001>", "It says ]]> & stays shut");

    const std::string firstId = mail.submit(World::appId, "101").get();
    const std::string secondId = mail.submit(World::appId, "101").get();

    EXPECT_EQ(server.lastRequest("submitMail").fields.at("cityId"), "101");
    const auto mails = user().queryUserMails().get();
    ASSERT_THAT(mails, ElementsAre(Pointee(Field(&UserMail::id, firstId)),
                                   Pointee(Field(&UserMail::id, secondId))));
    EXPECT_THAT(*mails[0], FieldsAre(Ne(secondId), mail.title, mail.content, "感谢您的来信",
                                     Ne(std::nullopt)));
}

TEST_F(UserMailTest, TheListAsksForTheFirstTenUnlessToldOtherwise) {
    EXPECT_THAT(user().queryUserMails().get(), IsEmpty());
    EXPECT_THAT(server.lastRequest("listMail").fields,
                IsSupersetOf({Pair("start", "0"), Pair("limit", "10")}));

    // The outcome does not matter; waiting for it ensures that the request has been recorded. The
    // negative start is sent as it is.
    rejectionOf(user().queryUserMails(-5, 20));
    EXPECT_THAT(server.lastRequest("listMail").fields,
                IsSupersetOf({Pair("start", "-5"), Pair("limit", "20")}));
}

TEST_F(UserMailTest, MissingFieldsAreEmptyAndATimeMustParseWhole) {
    // The trailing ".0" is not cut off here, unlike in a registration date, so the time stays
    // unset.
    server.script("listMail",
                  StandIn::Reply{.entries = {{{"createTime", "2024-06-01 09:00:00.0"}}}});
    server.script("submitMail", StandIn::Reply{});

    EXPECT_THAT(user().queryUserMails().get(),
                ElementsAre(Pointee(FieldsAre("", "", "", "", std::nullopt))));
    EXPECT_EQ(UserMail("title", "text").submit(World::appId, "101").get(), "");
}

}  // namespace
}  // namespace Ryvelcore
