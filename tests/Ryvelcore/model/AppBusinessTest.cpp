#include <tests/Ryvelcore/store/Database.h>
#include <tests/host/Host.h>
#include <tests/support/Child.h>
#include <tests/support/Threads.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using StandIn::Reply;

using AppBusinessTest = ServerTest;

std::vector<std::string> idsOf(const Promise<AppBusiness::Services>& load) {
    std::vector<std::string> ids;
    for (const ServiceInfoPtr& city : load.get()) ids.push_back(city->id());
    return ids;
}

AppBusinessPtr businessOfVersion(OptionalView version) {
    QJManager::getInstance().startup();
    return std::make_shared<AppBusiness>(World::appId, World::bicycleBusiness, version);
}

CHILD_PROCESS(loadsBothCities) {
    EXPECT_THAT(idsOf(bicycleBusiness()->loadServices()), ElementsAre("101", "202"));
    EXPECT_EQ(cityOf(World::lakeside)->name(), World::lakeside.name);
}

TEST_F(AppBusinessTest, LoadsItsCitiesOnceAndInTheServersOrder) {
    server.script("citylistinfo", Reply{.entries = {{{"cityid", "30"}}, {{"cityid", "10"}}}});
    const AppBusinessPtr business = bicycleBusiness();

    const auto first = business->loadServices();
    EXPECT_THAT(idsOf(first), ElementsAre("30", "10"));

    EXPECT_TRUE(business->loaded());
    EXPECT_EQ(business->loadServices().get(), first.get());
    EXPECT_THAT(server.messages(), ElementsAre("sysinfo", "citylistinfo"));
    EXPECT_THAT(server.lastRequest("citylistinfo").fields,
                ElementsAre(Pair("appid", World::appId), Pair("businesstype", "1")));
}

TEST_F(AppBusinessTest, AfterARestartTheCitiesComeFromTheStoreWithoutARequest) {
    bicycleBusiness()->loadServices().get();
    server.clearRequests();

    EXPECT_TRUE(Support::runInChild("loadsBothCities"));

    EXPECT_THAT(server.messages(), ElementsAre("sysinfo"));
}

TEST_F(AppBusinessTest, OnlyAnotherVersionReplacesTheStoredList) {
    EXPECT_THAT(idsOf(businessOfVersion(std::nullopt)->loadServices()), IsEmpty());
    businessOfVersion("3")->loadServices().get();
    server.script("citylistinfo", Reply{.entries = {{{"cityid", "7"}}}});

    EXPECT_THAT(idsOf(businessOfVersion("3")->loadServices()), ElementsAre("101", "202"));
    EXPECT_THAT(idsOf(businessOfVersion("4")->loadServices()), ElementsAre("7"));
    EXPECT_THAT(idsOf(businessOfVersion(std::nullopt)->loadServices()), ElementsAre("7"));
    EXPECT_THAT(server.requests(), SizeIs(2));
}

TEST_F(AppBusinessTest, ACityWithoutAnIdIsSkippedAndTheRestIsStored) {
    server.script("citylistinfo",
                  Reply{.entries = {{{"cityid", ""}}, {{"cityid", "7"}}, {{"cityname", "No id"}}}});

    EXPECT_THAT(idsOf(bicycleBusiness()->loadServices()), ElementsAre("7"));

    EXPECT_THAT(Database::run("SELECT ID_ FROM T_SERVICE"), ElementsAre("7"));
}

TEST_F(AppBusinessTest, AFailedLoadFailsTheSelectionAndIsTriedAgain) {
    server.script("citylistinfo", Reply{"107", "not now"});
    const AppBusinessPtr business = bicycleBusiness();

    EXPECT_EQ(rejectionOf(business->selectServiceById("101")), (Rejection{"107", "not now"}));

    EXPECT_FALSE(business->loaded());
    EXPECT_THAT(idsOf(business->loadServices()), ElementsAre("101", "202"));
}

TEST_F(AppBusinessTest, OverlappingLoadsFromTheServerShareOneRequest) {
    const auto reply = server.hold("citylistinfo");
    const auto first = bicycleBusiness()->loadServices();
    ASSERT_TRUE(reply.waitForArrival());
    const auto second = bicycleBusiness()->loadServices();

    reply.release();

    EXPECT_THAT(idsOf(first), ElementsAre("101", "202"));
    EXPECT_EQ(second.get(), first.get());
    EXPECT_THAT(server.requests("citylistinfo"), SizeIs(1));
}

TEST_F(AppBusinessTest, LoadsOnSeveralThreadsLeaveEachCityOnce) {
    for (int round = 0; round < 20; ++round) {  // The first asks the server, the rest the store.
        const AppBusinessPtr business = businessOfVersion("3");
        Support::onThreads(4, [&](int) {
            EXPECT_THAT(idsOf(business->loadServices()), ElementsAre("101", "202"));
        });
    }
}

TEST_F(AppBusinessTest, ANameSelectsTheFirstCityWhoseNameItContains) {
    server.script("citylistinfo", Reply{.entries = {{{"cityid", "1"}, {"cityname", ""}},
                                                    {{"cityid", "2"}, {"cityname", "West Lake"}},
                                                    {{"cityid", "3"}, {"cityname", "East"}},
                                                    {{"cityid", "4"}, {"cityname", "East Lake"}}}});
    const AppBusinessPtr business = bicycleBusiness();

    EXPECT_EQ(business->selectServiceByName("East Lake").get()->id(), "3");
    for (const char* name : {"West", "east", "", "a_b"})
        EXPECT_EQ(rejectionOf(business->selectServiceByName(name)).code, "106") << name;

    business->services()[0]->setName(std::nullopt);
    EXPECT_EQ(business->selectServiceByName("a_b").get()->id(), "1");
}

TEST_F(AppBusinessTest, OnlyASuccessfulSelectionBecomesCurrentAndIsAnnounced) {
    const auto posts = observe({"com.qarvo.tarvex.favorite.changed"});
    EXPECT_EQ(AppInfo::currentBusiness(), nullptr);
    EXPECT_EQ(AppInfo::currentBusinessService(), nullptr);

    const ServiceInfoPtr city = bicycleBusiness()->selectServiceById("202").get();
    EXPECT_EQ(rejectionOf(bicycleBusiness()->selectServiceById("0101")).code, "106");

    EXPECT_EQ(city, cityOf(World::hillcrest));
    EXPECT_EQ(AppInfo::currentServiceInfo(), city);
    EXPECT_EQ(AppInfo::currentBusiness(), bicycleBusiness());
    EXPECT_EQ(AppInfo::currentBusinessService(), bikesOf(World::hillcrest));
    EXPECT_THAT(posts.all(), ElementsAre(Property(&Notification::object<ServiceInfo>, city)));
}

TEST_F(AppBusinessTest, TheLogoutThatAFailedLoginAnnouncesDropsTheTokensInMemoryOnly) {
    const ServiceInfoPtr city = cityOf(World::lakeside);
    logIn(World::alice);
    bikesOf(World::lakeside)->getUserRentalStatus().get();

    rejectionOf(user().login(World::alice.phone, "wrong"));

    EXPECT_EQ(city->accessToken(), std::nullopt);
    EXPECT_THAT(Database::storedTokens(), SizeIs(1));
}

}  // namespace
}  // namespace Ryvelcore
