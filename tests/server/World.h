#pragma once

#include <string>
#include <vector>

/// What every stand-in server knows when it starts.
namespace StandIn::World {

inline constexpr int port = 7080;
inline constexpr int tlsPort = 7443;  ///< Where a `StandInServer` with an identity serves https.
inline const std::string memberServerBase = "/tarnix/rest";

inline const std::string appId = "ryvel-demo";
inline const std::string appVersion = "2.1.0";  ///< Not a mandatory update.
inline const std::string bicycleBusiness = "1";
inline const std::string otherBusiness = "2";  ///< Open in no city.

/// An account's running totals.
struct Figures {
    std::string money = "0";
    std::string lowCarbon = "0";
    std::string useTimes = "0";
    std::string sumDuration = "0";
    std::string sumCost = "0";
};

/// A seeded member has trade open in `lakeside`, with these figures and one past ride. Every other
/// account is new.
struct Member {
    std::string userId;
    std::string phone;
    std::string password;
    std::string regDate;  ///< Sent with ".0" appended.
    Figures figures;
};

inline const Member alice{
    "u1001", "13800000001", "alice-secret", "2021-03-04 05:06:07", {"150", "12", "7", "95", "9"}};
inline const Member bob{
    "u1002", "13900000002", "bob-secret", "2022-08-09 10:11:12", {"260", "34", "21", "310", "28"}};

inline const std::string pastRideStart = "2024-05-01 08:00:00";
inline const std::string pastRideEnd = "2024-05-01 08:25:00";

/// Stations never change: every bicycle comes back to the dock that it left.
struct Station {
    std::string number;
    std::string name;
    std::string lon;
    std::string lat;
    std::string address;
    std::vector<std::string> docks;  ///< Three digits, then "1" with a bicycle or "0" when free.
};

inline const std::string stationStatus = "1";
inline const std::string stationUpdateTime = "2024-06-01 12:00:00";

struct AccessPoint {
    std::string name;
    std::string base;  ///< The path of its address.
    std::string rule;
    std::string remark;
};

struct City {
    std::string id;
    std::string tenantId;
    std::string name;
    std::string code;
    std::string version;
    std::string carrierId;
    std::string carrierName;
    std::string tradeMoney;
    std::string exchangeKey;
    std::string defaultBase;  ///< The path of the default address.
    std::vector<AccessPoint> accessPoints;
    std::vector<Station> stations;  ///< The last one matches no rule.
};

inline const City lakeside{
    .id = "101",
    .tenantId = "7",
    .name = "湖滨市",
    .code = "0571",
    .version = "3",
    .carrierId = "11",
    .carrierName = "湖滨公共自行车公司",
    .tradeMoney = "200",
    .exchangeKey = "lakeside-key-0123456789",
    .defaultBase = "/lakeside/main",
    .accessPoints = {{"east", "/lakeside/east", "1[0-9]{3}", "东区"},
                     {"west", "/lakeside/west", "2[0-9]{3}", "西区"}},
    .stations = {
        {"1001", "人民广场", "120.1551", "30.2741", "人民路1号", {"0011", "0020", "0031"}},
        {"1002", "湖滨公园", "120.1602", "30.2588", "湖滨路18号", {"0011", "0020", "0030"}},
        {"2001", "火车西站", "120.1410", "30.2790", "站前街5号", {"0011", "0020"}},
        {"9001", "文化广场", "120.1633", "30.2802", "文化路66号", {"0011", "0020", "0031", "0041"}},
    }};

inline const City hillcrest{
    .id = "202",
    .tenantId = "12345",
    .name = "山城市",
    .code = "0230",
    .version = "5",
    .carrierId = "22",
    .carrierName = "山城绿色出行公司",
    .tradeMoney = "300",
    .exchangeKey = "hillcrest-key-9876543210",
    .defaultBase = "/hillcrest/main",
    .accessPoints = {{"north", "/hillcrest/north", "3[0-9]{3}", "北区"}},
    .stations = {
        {"3001", "山顶花园", "106.5516", "29.5630", "登山路3号", {"0011", "0020", "0031"}},
        {"8001", "江边码头", "106.5870", "29.5688", "滨江路27号", {"0011", "0020"}},
    }};

inline const std::vector<City> cities{lakeside, hillcrest};

/// The address under which the server on `host` serves the base path `base`.
inline std::string address(const std::string& host, const std::string& base) {
    return "http://" + host + ":" + std::to_string(port) + base;
}

}  // namespace StandIn::World
