#include <Ryvelcore/model/AppVersion.h>
#include <Ryvelcore/platform/Preferences.h>
#include <Ryvelcore/service/UserDefaultKeys.h>

namespace Ryvelcore {

void AppVersion::ignore() const {
    if (isMandatory_) Preferences::set(UserDefaultKeys::ignoreAppVersion, {version_});
}

bool AppVersion::isLatest(std::string_view current) const {
    return version_ != current &&
           version_ != Preferences::getText(UserDefaultKeys::ignoreAppVersion);
}

}  // namespace Ryvelcore
