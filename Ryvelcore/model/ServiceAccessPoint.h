#pragma once

#include <Ryvelcore/Forward.h>

namespace Ryvelcore {

/// One address of a city's gateway. It has no lock: change it only before its city uses it.
class RYVELCORE_API ServiceAccessPoint {
public:
    explicit ServiceAccessPoint(std::string_view serId) : serId(serId) {}

    const std::string serId;
    OptionalText name;
    OptionalText accessPoint;  ///< The base address.
    OptionalText rule;         ///< An ICU pattern over the station numbers that it serves.
    OptionalText remark;

    /// Whether the text begins with a match of the rule, in any letter case. Without a rule
    /// everything matches; with one that does not compile, nothing does. Nor with one that is too
    /// costly, which is logged. It may wait up to three seconds for the rule to compile, or within
    /// the choice of access point under way.
    bool isMatch(std::string_view text) const;
};

}  // namespace Ryvelcore
