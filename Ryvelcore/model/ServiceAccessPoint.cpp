#include <Ryvelcore/model/ServiceAccessPoint.h>
#include <Ryvelcore/platform/Pattern.h>
#include <WebAPI/platform/Console.h>

namespace Ryvelcore {

bool ServiceAccessPoint::isMatch(std::string_view text) const {
    if (!rule) return true;
    const Pattern::Outcome outcome = Pattern::matchAtStart(*rule, text);
    if (outcome == Pattern::Outcome::TooCostly)
        Corvane::Console::log("A rule was given up as too costly, for the city " + serId);
    return outcome == Pattern::Outcome::Match;
}

}  // namespace Ryvelcore
