#include <tests/Ryvelcore/store/Database.h>
#include <tests/host/Host.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;

class CacheTest : public Test {
protected:
    void SetUp() override { store.checkDB(); }

    /// A business whose cities have every field that the store demands.
    static AppBusinessPtr businessWith(std::initializer_list<std::string> cityIds,
                                       std::string_view bkey = "1", OptionalView version = "3") {
        auto business = std::make_shared<AppBusiness>("app", bkey, version);
        AppBusiness::Services cities;
        for (const std::string& id : cityIds) {
            ServiceInfo& city = *cities.emplace_back(std::make_shared<ServiceInfo>(id, business));
            city.setVersion("version");
            city.setName("name");
            city.setCode("code");
            city.setType("type");
            city.setCarrierId("carrier id");
            city.setTenantId("tenant");
        }
        business->setServices(cities);
        return business;
    }

    static ServiceAccessPointPtr accessPoint(const std::string& name) {
        auto point = std::make_shared<ServiceAccessPoint>("7");
        point->name = name;
        point->accessPoint = "address";
        point->rule = "rule";
        point->remark = "remark";
        return point;
    }

    /// City "7" of business "1", stored with its details, two access points and a token.
    ServiceInfoPtr storeFullCity() {
        const ServiceInfoPtr city = businessWith({"7"})->services()[0];
        EXPECT_TRUE(store.saveAppBusiness(city->appBiz));
        city->setTenantId("new tenant");
        city->setAnncId("announcement");
        city->setCarrierName("carrier");
        city->setTradeMoney("money");
        city->setDefautAccessPoint("default");
        city->setExchageKey("key");
        city->setAccessToken("token");
        city->setAccessPoints({accessPoint("west"), accessPoint("east")});
        EXPECT_TRUE(store.updateServiceInfo(city));
        EXPECT_TRUE(store.updateServiceAccessToken(city));
        return city;
    }

    AppBusiness::Services storedCities() {
        const AppBusinessPtr business = businessWith({});
        store.loadServices(business);
        return business->services();
    }

    const Collected<std::string> output = captureOutput();
    DataManager& store = DataManager::getInstance();
};

std::vector<OptionalText> summaryOf(const ServiceInfo& city) {
    return {city.version(), city.name(),      city.code(),
            city.type(),    city.carrierId(), city.tenantId()};
}

std::vector<OptionalText> detailsOf(const ServiceInfo& city) {
    return {city.anncId(),     city.carrierName(), city.tradeMoney(), city.defautAccessPoint(),
            city.exchageKey(), city.accessToken()};
}

auto hasId(const char* id) {
    return Pointee(Property(&ServiceInfo::id, id));
}

TEST_F(CacheTest, ABusinessComesBackWithEmptyTextsForWhatWasAbsent) {
    EXPECT_EQ(store.getAppBusinessById("1"), nullptr);
    ASSERT_TRUE(store.saveAppBusiness(std::make_shared<AppBusiness>("app", "1", "3", "42")));
    ASSERT_TRUE(store.saveAppBusiness(std::make_shared<AppBusiness>("app", "2")));

    EXPECT_THAT(Database::run("SELECT * FROM T_BUSINESS"),
                ElementsAre("1|app|3|42", "2|app|NULL|NULL"));
    EXPECT_EQ(store.getAppBusinessById("1")->appId, "app");
    EXPECT_EQ(store.getAppBusinessById("1")->anncId(), "42");
    EXPECT_EQ(store.getAppBusinessById("2")->version(), "");
}

TEST_F(CacheTest, EveryFieldOfACityHasItsColumnAndComesBack) {
    const ServiceInfoPtr written = storeFullCity();

    EXPECT_THAT(Database::run("SELECT * FROM T_SERVICE"),
                ElementsAre(StartsWith("7|version|1|name|code|type|carrier id|new tenant|"
                                       "announcement|carrier|money|default|")));
    const ServiceInfoPtr read = storedCities().at(0);
    EXPECT_EQ(summaryOf(*read), summaryOf(*written));
    EXPECT_EQ(detailsOf(*read), detailsOf(*written));

    store.loadServiceInfo(read);
    EXPECT_THAT(read->accessPoints(),
                ElementsAre(Pointee(FieldsAre("7", "west", "address", "rule", "remark")),
                            Pointee(FieldsAre("7", "east", "address", "rule", "remark"))));
}

TEST_F(CacheTest, CitiesAreAppendedInTheOrderOfTheirIdsWithoutLeadingZeros) {
    ASSERT_TRUE(store.saveAppBusiness(businessWith({"300", "0571", "20"})));
    ASSERT_TRUE(store.saveAppBusiness(businessWith({"5"}, "2")));
    const AppBusinessPtr business = businessWith({"999"});

    store.loadServices(business);

    EXPECT_THAT(business->services(),
                ElementsAre(hasId("999"), hasId("20"), hasId("300"), hasId("571")));
    EXPECT_FALSE(business->loaded());
}

TEST_F(CacheTest, SavingABusinessAgainDropsItsCitiesDetailsButNotTheirAccessPoints) {
    const ServiceInfoPtr city = storeFullCity();

    ASSERT_TRUE(store.saveAppBusiness(city->appBiz));

    EXPECT_THAT(detailsOf(*storedCities().at(0)), Each(""));
    EXPECT_THAT(Database::run("SELECT NAME_ FROM T_SERVICE_ACCESS"), SizeIs(2));
}

TEST_F(CacheTest, AListThatCannotBeSavedChangesNothingAndPrintsWhy) {
    ASSERT_TRUE(store.saveAppBusiness(businessWith({"7"})));
    ASSERT_TRUE(store.saveAppBusiness(businessWith({"9"}, "2")));
    const AppBusinessPtr nameless = businessWith({"8"}, "1", "4");
    nameless->services()[0]->setName(std::nullopt);
    const std::tuple<const char*, AppBusinessPtr, const char*> cases[] = {
        {"no name", nameless, "NOT NULL"},
        {"an id twice", businessWith({"8", "8"}, "1", "4"), "UNIQUE"},
        {"another business's id", businessWith({"8", "9"}, "1", "4"), "UNIQUE"},
        {"an id that is no number", businessWith({"8", "x"}, "1", "4"), "mismatch"},
    };
    for (const auto& [fault, business, reason] : cases) {
        SCOPED_TRACE(fault);
        EXPECT_FALSE(store.saveAppBusiness(business));

        EXPECT_THAT(output.all().back(), HasSubstr(reason));
        EXPECT_EQ(store.getAppBusinessById("1")->version(), "3");
        EXPECT_THAT(storedCities(), ElementsAre(hasId("7")));
    }
}

TEST_F(CacheTest, DetailsAndAccessPointsAreReplacedTogetherOrNotAtAll) {
    const ServiceInfoPtr city = storeFullCity();
    const ServiceAccessPointPtr north = accessPoint("north");
    city->setCarrierName("new carrier");
    city->setAccessPoints({north});
    const std::string join = "SELECT CARRIER_NAME_, NAME_ FROM T_SERVICE, T_SERVICE_ACCESS";

    north->remark.reset();
    EXPECT_FALSE(store.updateServiceInfo(city));
    EXPECT_THAT(output.all().back(), HasSubstr("NOT NULL"));
    EXPECT_THAT(Database::run(join), UnorderedElementsAre("carrier|west", "carrier|east"));

    north->remark = "";
    EXPECT_TRUE(store.updateServiceInfo(city));
    EXPECT_THAT(Database::run(join), ElementsAre("new carrier|north"));
}

TEST_F(CacheTest, ATokenIsRemovedByWritingNoneOrByClearingAll) {
    const ServiceInfoPtr city = storeFullCity();
    EXPECT_TRUE(store.clearServiceAccessToken());
    EXPECT_THAT(Database::storedTokens(), IsEmpty());

    ASSERT_TRUE(store.updateServiceAccessToken(city));
    city->setAccessToken(std::nullopt);
    EXPECT_TRUE(store.updateServiceAccessToken(city));
    EXPECT_THAT(Database::storedTokens(), IsEmpty());
}

TEST_F(CacheTest, SixOperationsPrintTheirNamesAndThoseOnTokensFailSilently) {
    const ServiceInfoPtr city = storeFullCity();
    store.getAppBusinessById("1");
    store.loadServices(city->appBiz);
    store.loadServiceInfo(city);
    Database::refuseUpdatesOf("T_SERVICE");

    EXPECT_FALSE(store.updateServiceAccessToken(city));
    EXPECT_FALSE(store.clearServiceAccessToken());

    EXPECT_THAT(output.all(),
                ElementsAre(StartsWith("DataBase Location:"), "---->installDB",
                            "DataManager---->saveAppBusiness", "DataManager---->updateServiceInfo",
                            "DataManager---->updateServiceAccessToken",
                            "DataManager---->getAppBusinessById", "DataManager---->loadServices",
                            "DataManager---->updateServiceAccessToken",
                            "DataManager---->clearServiceAccessToken"));
}

}  // namespace
}  // namespace Ryvelcore
