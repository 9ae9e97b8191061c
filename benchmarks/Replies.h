#pragma once

#include <string>

namespace Bench {

inline const std::string exchangeKey = "0123456789abcdef";

/// A gateway's near-stations reply; 200 stations make about 130 KB.
std::string nearStationsReply(long stationCount);

std::string stationStatusReply();

}  // namespace Bench
