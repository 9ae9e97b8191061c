/*
 * Builds gateway replies in memory as XML, with each value after the return code and message
 * encrypted under the shared key and wrapped in CDATA. The plain values of a station follow from
 * its index alone, so repeated runs decode the same content.
 */
#include <benchmarks/Replies.h>
#include <tests/server/wire/Crypto.h>

namespace Bench {
namespace {

const std::string success = "<retcode><![CDATA[0]]></retcode><retmsg><![CDATA[OK]]></retmsg>";

std::string encrypted(const std::string& name, const std::string& value) {
    return "<" + name + "><![CDATA[" + StandIn::Crypto::aesEncrypt(exchangeKey, value) + "]]></" +
           name + ">";
}

// Rented and free docks always add up to the total of 40: index 42 gives number 10042, rentcount 1
// and restorecount 39.
std::string stationFields(long index) {
    const std::string number = std::to_string(10'000 + index);
    return encrypted("number", number) + encrypted("name", "人民广场东门" + number + "号站") +
           encrypted("lon", "120.1" + number) + encrypted("lat", "30.2" + number) +
           encrypted("address", "湖滨市中山北路与体育场路交叉口" + number + "号") +
           encrypted("status", "1") + encrypted("updatetime", "2024-06-01 12:00:00") +
           encrypted("totalcount", "40") + encrypted("rentcount", std::to_string(index % 41)) +
           encrypted("restorecount", std::to_string(40 - index % 41));
}

}  // namespace

std::string nearStationsReply(long stationCount) {
    std::string reply =
        "<ret>" + success + encrypted("datacount", std::to_string(stationCount)) + "<data>";
    for (long index = 0; index < stationCount; ++index)
        reply += "<item>" + stationFields(index) + "</item>";
    return reply + "</data></ret>";
}

// Here the fields stand directly under the root, without data and item. Index 0 gives number
// 10000, the station that Requests.cpp asks for.
std::string stationStatusReply() {
    return "<ret>" + success + stationFields(0) + "</ret>";
}

}  // namespace Bench
