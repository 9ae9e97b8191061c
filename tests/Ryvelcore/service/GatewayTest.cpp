// What all gateway requests have in common: what is sent, and how they fail.

#include <tests/Ryvelcore/City.h>

namespace City {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Gateway = RiderTest;

// Scripting an empty Reply for each operation lets it succeed whatever its arguments are, so the
// test looks at the request alone.
TEST_F(Gateway, EachOperationSendsItsArgumentsAndTheTokenOnlyIfItNeedsAMember) {
    // Fetches the member's token up front. Without it there would be no value to read on the next
    // line, and the first operation that needs a member would have to fetch one, which would add a
    // message to the exact list checked below.
    bikes->getUserRentalStatus().get();
    const std::string token = city->accessToken().value();

    for (const GatewayOperation& operation : operationsOf(bikes)) {
        SCOPED_TRACE(operation.message);
        // Forgets the messages of the previous operation, so that the list below holds what this
        // one sent.
        server.clearRequests();
        server.script(operation.message, Reply{});

        operation.start().get();

        // Stops the test on a mismatch, because the checks below read the request that this line
        // proves to exist.
        ASSERT_THAT(server.messages(), ElementsAre(operation.message));
        StandIn::Request request = server.lastRequest(operation.message);
        EXPECT_EQ(argumentsOf(request), operation.arguments);
        EXPECT_EQ(request.fields["accessToken"],
                  operation.kind == GatewayOperation::Public ? "" : token);
        EXPECT_EQ(request.query, "tenantId=0007");
        EXPECT_EQ(request.headers["Content-Type"], "text/xml");
    }
}

// The operations are under way together and refused with the same code but different details. The
// outcomes are read again once all have settled, so a detail kept in a place shared by the code
// would show up as the text of another operation.
TEST_F(Gateway, EachRefusalKeepsItsOwnDetail) {
    std::map<std::string, Promise<void>> refused;
    for (const GatewayOperation& operation : operationsOf(bikes)) {
        server.script(operation.message, Reply{"2004", "no " + operation.message});
        refused.emplace(operation.message, operation.start());
    }
    // Waits for every request to settle before the first detail is compared.
    for (const auto& [message, promise] : refused) rejectionOf(promise);

    for (const auto& [message, promise] : refused) {
        EXPECT_EQ(rejectionOf(promise), (Rejection{"2004", "no " + message}));
    }
    // The shared entry for the code must stay without a detail; the details belong to the single
    // rejections.
    EXPECT_EQ(Err::get("2004")->detail(), std::nullopt);
}

TEST_F(Gateway, OnlyTheBodyOfAReplyDecidesTheOutcome) {
    using StandIn::RawReply;
    // `code` is what `rejectionOf` reports, with "fulfilled" for a success. A retcode of 0 counts
    // even under HTTP status 500, a reply that cannot be read or has an unknown code becomes 109,
    // and a missing reply becomes 100.
    const struct {
        const char* name;
        StandIn::Action reply;
        const char* code;
    } cases[] = {
        {"success under HTTP 500", RawReply{"<r><retcode>0</retcode></r>", 500}, "fulfilled"},
        {"an unknown code", Reply{"4711"}, "109"},
        {"an empty body", RawReply{""}, "109"},
        {"not XML", RawReply{"Bad Gateway"}, "109"},
        {"not UTF-8", RawReply{"<r><retcode>0</retcode>\xff</r>"}, "109"},
        {"no reply", StandIn::Drop{}, "100"},
    };
    for (const auto& [name, reply, code] : cases) {
        server.script("cityinfo", reply);
        EXPECT_EQ(rejectionOf(bikes->getBikeBusinessStatus()).code, code) << name;
    }
}

// Sending a rental twice could rent twice, so a lost connection has to surface as a failure even
// where a retry looks harmless, on a reused connection.
TEST_F(Gateway, ARentalWhoseConnectionDiesIsNotRepeated) {
    bikes->getUserRentalStatus().get();  // Leaves a connection to be reused.
    server.script("request", StandIn::Drop{});

    const Rejection rejection = rejectionOf(bikes->rentalBike("1001", "001"));

    EXPECT_EQ(rejection.code, "100");
    // The wording comes from the transport and is left open; it just must not be missing.
    EXPECT_NE(rejection.detail.value_or(""), "");
    EXPECT_EQ(server.requests("request").size(), 1);
    // Proves that the rental did go out on the connection left by the status request, which is the
    // case under test.
    EXPECT_EQ(server.lastRequest("request").connection, server.lastRequest("bizinfo").connection);
    // The next request gets through again, so the dead connection does no lasting harm.
    EXPECT_EQ(bikes->getUserRentalStatus().get()->businessStatus->retCode, Err::CARD_RENT);
}

// The id is read as a number and written with at least four characters, the sign included: "-5"
// becomes "-005", "+7" loses its sign, "000042" shrinks to "0042", and "12345" is not cut. The
// last two cases are the limits of a 32-bit int.
TEST_F(Gateway, TheTenantIdIsPaddedToFourCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"7", "0007"},
        {"0", "0000"},
        {"12345", "12345"},
        {"-5", "-005"},
        {"+7", "0007"},
        {"000042", "0042"},
        {"2147483647", "2147483647"},
        {"-2147483648", "-2147483648"},
    };
    loadCity();
    for (const auto& [id, text] : cases) {
        city->setTenantId(id);
        // Merely waits until the request is over; its outcome does not matter here.
        rejectionOf(bikes->getBikeBusinessStatus());
        EXPECT_EQ(server.lastRequest("cityinfo").query, "tenantId=" + text);
    }
}

TEST_F(Gateway, AnUnusableTenantIdSendsAndLogsNothing) {
    // Absent, empty, with spaces, with a second sign, with a fraction, and 2147483648, which is
    // one more than a 32-bit int holds.
    const OptionalText ids[] = {std::nullopt, "",    "7a",  " 7",  "7 ",
                                "+",          "+-7", "++7", "7.0", "2147483648"};
    loadCity();
    // Taken after the city is loaded, so that entries from loading do not count.
    const Texts logged = output.all();

    for (const OptionalText& id : ids) {
        city->setTenantId(id);
        EXPECT_EQ(rejectionOf(bikes->getBikeBusinessStatus()),
                  (Rejection{"100", "The tenant id is not usable"}))
            << id.value_or("absent");
    }
    EXPECT_THAT(server.messages(), IsEmpty());
    EXPECT_EQ(output.all(), logged);
}

TEST_F(Gateway, AnAddressThatIsNotHttpIsATransportFailure) {
    const OptionalText addresses[] = {
        "file:///etc/passwd",
        "file:///etc/passwd#",  // Cuts off the path that is appended.
        Support::host() + ":7080/lakeside/main",
        std::nullopt,
    };
    loadCity();
    // The city shares this object, so the loop can change the address without setting the access
    // points again.
    const auto point = std::make_shared<ServiceAccessPoint>(city->id());
    city->setAccessPoints({point});

    for (const OptionalText& address : addresses) {
        point->accessPoint = address;
        EXPECT_EQ(rejectionOf(bikes->getBikeBusinessStatus()).code, "100")
            << address.value_or("absent");
    }
    EXPECT_THAT(server.messages(), IsEmpty());
}

TEST_F(Gateway, ARequestIsLoggedWithItsAddressPathAndTenant) {
    bikes->rentalBike("2001", "001").get();

    // The text is compared exactly: the equals sign after RequestMapping is a full-width one, the
    // other two are ASCII.
    EXPECT_THAT(startingWith("\nGW", output),
                ElementsAre("\nGW Send... \nAccessPoint = http://" + Support::host() +
                            ":7080/lakeside/west \nRequestMapping ＝ /tarvex/bike/request "
                            "\ntenantId = 0007"));
    // The token travels with the request but must not appear in any log entry.
    EXPECT_THAT(output.all(), Each(Not(HasSubstr(city->accessToken().value()))));
}

}  // namespace
}  // namespace City
