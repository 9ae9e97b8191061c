#include <Ryvelcore/model/ServiceAccessPoint.h>
#include <Ryvelcore/platform/Text.h>

namespace Ryvelcore {

bool ServiceAccessPoint::isMatch(std::string_view text) const {
    return !rule || Text::beginsWithMatch(text, *rule);
}

}  // namespace Ryvelcore
