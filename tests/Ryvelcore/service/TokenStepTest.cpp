// How a gateway request, and `checkToken`, come by the city's access token.

#include <tests/Ryvelcore/City.h>
#include <tests/Ryvelcore/platform/ManualQueue.h>

#include <future>

namespace City {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using TokenStep = CityTest;

TEST_F(TokenStep, WithoutAMemberOnlyThePublicOperationsAreSent) {
    loadCity();
    for (const GatewayOperation& operation : operationsOf(bikes)) {
        SCOPED_TRACE(operation.message);
        server.clearRequests();

        const Rejection outcome = rejectionOf(operation.start());

        const bool isPublic = operation.kind == GatewayOperation::Public;
        EXPECT_EQ(outcome, Rejection{isPublic ? "fulfilled" : "103"});
        EXPECT_EQ(server.messages(), isPublic ? Texts{operation.message} : Texts{});
    }
}

TEST_F(TokenStep, AMissingTokenIsFetchedOnceAndBeforeTheCityIsLoaded) {
    logIn(World::alice);
    server.clearRequests();

    bikes->getUserRentalStatus().get();
    bikes->queryPayOrders().get();

    EXPECT_THAT(server.messages(),
                ElementsAre("getcitytoken", "citybaseinfo", "bizinfo", "getorders"));
    EXPECT_EQ(server.lastRequest("getcitytoken").fields.at("cityid"), World::lakeside.id);
    EXPECT_EQ(server.lastRequest("getorders").member, World::alice.userId);
}

TEST_F(TokenStep, ABlankOrNullTokenCountsAsMissing) {
    logIn(World::alice);
    loadCity();
    for (const char* token : {"", " \n", "null", "NULL"}) {
        city->setAccessToken(token);
        server.clearRequests();
        bikes->getUserRentalStatus().get();
        EXPECT_THAT(server.messages(), ElementsAre("getcitytoken", "bizinfo")) << token;
    }
}

TEST_F(TokenStep, AFailedFetchRejectsTheRequestUnsent) {
    logIn(World::alice);
    server.clearRequests();
    server.script("getcitytoken", Reply{"107", "no token today"});

    EXPECT_EQ(rejectionOf(bikes->enabletrade()), (Rejection{"107", "no token today"}));
    EXPECT_THAT(server.messages(), ElementsAre("getcitytoken"));
    EXPECT_EQ(city->accessToken(), std::nullopt);
}

TEST_F(TokenStep, AFetchThatBringsNoTokenLetsTheRequestGoWithoutOne) {
    logIn(World::alice);
    server.script("getcitytoken", Reply{});

    EXPECT_EQ(rejectionOf(bikes->getUserRentalStatus()).code, "105");
    EXPECT_EQ(server.lastRequest("bizinfo").fields.at("accessToken"), "");
}

TEST_F(TokenStep, ARefusedTokenStaysUntilTheHostClearsIt) {
    logIn(World::alice);
    loadCity();
    city->setAccessToken("expired");

    EXPECT_EQ(rejectionOf(bikes->getUserRentalStatus()).code, "105");
    EXPECT_EQ(rejectionOf(bikes->getUserRentalStatus()).code, "105");
    city->setAccessToken(std::nullopt);
    bikes->getUserRentalStatus().get();

    EXPECT_THAT(server.messages(), ElementsAre("bizinfo", "bizinfo", "getcitytoken", "bizinfo"));
}

class CheckToken : public CityTest {
protected:
    /// Starts a check whose answer goes to `answers` once `queue` runs.
    void check() {
        city->checkToken(
            queue,
            [this](const ServiceInfoPtr& found) { answers.push_back("city " + found->id()); },
            [this](const KxReturnInfo& error) { answers.push_back("error " + error.retCode); });
    }

    /// Waits for the answer on the main queue: the token, or the error's detail.
    OptionalText checkOnMainQueue() {
        const auto answer = std::make_shared<std::promise<OptionalText>>();
        city->checkToken(
            [answer](const ServiceInfoPtr& found) { answer->set_value(found->accessToken()); },
            [answer](const KxReturnInfo& error) { answer->set_value(error.detail()); });
        return answer->get_future().get();
    }

    const std::shared_ptr<ManualQueue> queue = std::make_shared<ManualQueue>();
    Texts answers;
};

TEST_F(CheckToken, AnAnswerKnownAtOnceStillComesOnceAndOnTheGivenQueue) {
    check();
    city->setAccessToken("token");
    check();
    EXPECT_THAT(answers, IsEmpty());

    queue->runAll();

    EXPECT_THAT(answers, ElementsAre("error 103", "city 101"));
    EXPECT_THAT(server.messages(), IsEmpty());
}

TEST_F(CheckToken, AMembersMissingTokenIsFetched) {
    logIn(World::alice);
    server.clearRequests();
    server.script("getcitytoken", Reply{"107", "no token today"});
    server.script("getcitytoken", Reply{.fields = {{"accesstoken", "fresh"}}});

    EXPECT_EQ(checkOnMainQueue(), "no token today");
    EXPECT_EQ(checkOnMainQueue(), "fresh");
    EXPECT_THAT(server.messages(), ElementsAre("getcitytoken", "getcitytoken"));
}

}  // namespace
}  // namespace City
