#pragma once

#include <Ryvelcore/Common.h>

namespace Ryvelcore {

/// Of the system, of a business, or of a city service.
enum class AnnouncementType { SYS, BIZ, SER };

/// A notice of the operator. The device remembers the last one seen of each type.
class RYVELCORE_API Announcement {
public:
    Announcement(std::string_view anncId, AnnouncementType type) : anncId(anncId), type(type) {}

    const std::string anncId;
    const AnnouncementType type;
    OptionalText title;
    OptionalText content;
    OptionalDate createTime;

    /// Records this announcement as seen.
    void consume() const;
    /// True while it has not been recorded as seen.
    bool isLatest() const;

private:
    std::string_view localStoreKey() const;
};

}  // namespace Ryvelcore
