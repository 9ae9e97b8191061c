#include <Ryvelcore/model/Announcement.h>
#include <Ryvelcore/platform/Preferences.h>
#include <Ryvelcore/service/UserDefaultKeys.h>

namespace Ryvelcore {

void Announcement::consume() const {
    Preferences::set(localStoreKey(), {anncId});
}

bool Announcement::isLatest() const {
    return Preferences::getText(localStoreKey()) != anncId;
}

std::string_view Announcement::localStoreKey() const {
    if (type == AnnouncementType::BIZ) return UserDefaultKeys::businessAnncId;
    if (type == AnnouncementType::SER) return UserDefaultKeys::serviceAnncId;
    return UserDefaultKeys::systemAnncId;
}

}  // namespace Ryvelcore
