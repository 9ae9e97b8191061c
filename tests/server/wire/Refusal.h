#pragma once

#include <string>

namespace StandIn {

/// Thrown wherever a request turns out not to be served; it becomes the reply.
struct Refusal {
    std::string code;
    std::string reason;
};

/// The result codes, which also name the states of accounts and orders.
namespace Code {
inline constexpr const char* unknownClient = "101";
inline constexpr const char* wrongKey = "102";
inline constexpr const char* notLoggedIn = "103";
inline constexpr const char* malformed = "104";
inline constexpr const char* invalidToken = "105";
inline constexpr const char* notFound = "107";
inline constexpr const char* denied = "109";
inline constexpr const char* accountNew = "1001";
inline constexpr const char* accountOpening = "1002";
inline constexpr const char* accountValid = "1003";
inline constexpr const char* accountRiding = "1004";
inline constexpr const char* accountClosed = "1006";
inline constexpr const char* unknownMember = "1009";
inline constexpr const char* unknownOrder = "1010";
inline constexpr const char* orderNew = "1011";
inline constexpr const char* orderFinished = "1013";
inline constexpr const char* chargeFailed = "1015";
inline constexpr const char* emptyDock = "2002";
inline constexpr const char* wrongTenant = "2005";
inline constexpr const char* unknownDock = "2006";
inline constexpr const char* unknownStation = "2007";
}  // namespace Code

}  // namespace StandIn
