#pragma once

// What the tests of the gateway and the bicycle facade share.

#include <tests/host/Host.h>

namespace City {

using namespace Host;
using namespace Ryvelcore;

using StandIn::Fields;
using StandIn::Reply;
using Texts = std::vector<std::string>;

/// A host that has found Lakeside. Nobody is logged in, and the city's details are not loaded.
class CityTest : public ServerTest {
protected:
    CityTest() { server.clearRequests(); }

    /// Has the city's details loaded, and forgets the requests so far.
    void loadCity();

    const Collected<std::string> output = captureOutput();
    const ServiceInfoPtr city = cityOf(World::lakeside);
    const Bikes bikes = bikesOf(World::lakeside);
};

/// The same, with Alice logged in.
class RiderTest : public CityTest {
protected:
    RiderTest() {
        logIn(World::alice);
        server.clearRequests();
    }
};

/// One way in which a host reaches the gateway.
struct GatewayOperation {
    enum Kind { Public, MemberQuery, MemberAction };

    std::string message;
    Kind kind;
    Operation start;
    Fields arguments;  ///< What it sends besides token and sign.
};

/// All thirteen.
std::vector<GatewayOperation> operationsOf(const Bikes& bikes);

/// The fields of a request besides token and sign.
Fields argumentsOf(const StandIn::Request& request);

/// The entries that begin with `start`.
Texts startingWith(std::string_view start, const Collected<std::string>& output);

/// The station's number, name, longitude, latitude and address.
std::vector<OptionalText> identityOf(const BikeStation& station);
std::vector<OptionalText> identityOf(const World::Station& station);

Texts numbersOf(const std::vector<BikeStationPtr>& stations);

}  // namespace City
